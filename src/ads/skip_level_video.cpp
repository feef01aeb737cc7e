/*
 * Plays a rewarded video and passes its result to an operation on another component, both named by
 * fields, so the receiver can be chosen in the scene.
 */
#include "ads/skip_level_video.hpp"

#include "platform/sdk/videonet/video_ad_network.hpp"
#include "platform/ui/button.hpp"

namespace skycar {

void SkipLevelVideo::reflect(Reflect<SkipLevelVideo>& r) {
  r.field("resultClass", &SkipLevelVideo::resultClass)
      .field("resultOperation", &SkipLevelVideo::resultOperation)
      .method("btn_SkipLevel", &SkipLevelVideo::btn_SkipLevel);
}

void SkipLevelVideo::btn_SkipLevel() {
  auto* video = world().find_service<sdk::VideoAdNetwork>();
  const ClassInfo* receiver_class = world().classes().find(resultClass);
  Component* receiver =
      receiver_class && receiver_class->find_first ? receiver_class->find_first(world()) : nullptr;
  // The receiver is settled before the video starts, so nobody watches an ad whose result has
  // nowhere to go.
  if (!video || !receiver || !video->is_ready(sdk::VideoAdNetwork::kRewardedVideo)) {
    world().log().info(std::string(kNoVideo));
    if (button) button->label = std::string(kNoVideo);
    return;
  }
  // The receiver may be destroyed while the video plays, so the callback holds a Ref and tests it
  // again.
  Ref<Component> target(receiver);
  std::string operation = resultOperation;
  video->show(sdk::VideoAdNetwork::kRewardedVideo, *this,
              [target, operation](sdk::AdShowResult result) {
                if (target && !target->pending_destroy()) target->call(operation, to_value(result));
              });
}

}  // namespace skycar
