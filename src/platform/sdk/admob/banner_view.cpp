/*
 * Decides from three flags, loaded, hidden and destroyed, whether a banner is on screen. Loading,
 * showing and hiding change a flag and then call place, which applies the result to the strip, so
 * their order does not matter: a view hidden before its ad arrives stays hidden. Destroying is
 * final and removes the strip directly.
 */
#include "platform/sdk/admob/banner_view.hpp"

#include "platform/sdk/admob/admob_client.hpp"
#include "platform/ui/rect.hpp"

namespace skycar::sdk::admob {

namespace {

// Banner leaves the switch for the last return, which also catches values outside the enum.
Vec2 pixels(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      break;
    case AdSize::SmartBanner:
      return {ui::kReferenceWidth, 50.f};  // the full width of the screen
    case AdSize::MediumRectangle:
      return {300.f, 250.f};
    case AdSize::IABBanner:
      return {468.f, 60.f};
    case AdSize::Leaderboard:
      return {728.f, 90.f};
  }
  return {320.f, 50.f};
}

// Gives fractions of the screen from its top-left corner, x to the right and y downwards:
// BottomRight is 1, 1 and Top, the fallback, is 0.5, 0.
Vec2 anchor(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      break;
    case AdPosition::Bottom:
      return {0.5f, 1.f};
    case AdPosition::TopLeft:
      return {0.f, 0.f};
    case AdPosition::TopRight:
      return {1.f, 0.f};
    case AdPosition::BottomLeft:
      return {0.f, 1.f};
    case AdPosition::BottomRight:
      return {1.f, 1.f};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0.f};
}

}  // namespace

BannerView::BannerView(std::weak_ptr<AdMobClient> client, std::string unit_id, AdSize size,
                       AdPosition position)
    : client_(std::move(client)), unit_id_(std::move(unit_id)), size_(size), position_(position) {}

void BannerView::load_ad(const AdRequest& request) {
  auto client = client_.lock();
  if (!client || destroyed_) return;
  // The callback owns the view, so it lives until the answer even if the game lets go of it.
  client->load(AdMobClient::kBanner, unit_id_, request,
               [self = shared_from_this()](bool loaded, const std::string& failure) {
                 // A view destroyed while its load was pending raises no event and is not drawn.
                 if (self->destroyed_) return;
                 if (!loaded) {
                   if (self->events.failed_to_load) self->events.failed_to_load(failure);
                   return;
                 }
                 // Set before place, which reads it, and the event comes last so that a handler
                 // finds the banner already placed. A later failed load does not clear the flag,
                 // so the earlier banner stays.
                 self->loaded_ = true;
                 self->place();
                 if (self->events.loaded) self->events.loaded();
               });
}

void BannerView::show() {
  if (auto client = client_.lock()) client->record("show_banner");
  hidden_ = false;
  place();
}

void BannerView::hide() {
  if (auto client = client_.lock()) client->record("hide_banner");
  hidden_ = true;
  place();
}

void BannerView::destroy() {
  if (auto client = client_.lock()) client->record("destroy_banner");
  destroyed_ = true;
  strip_.remove();
}

void BannerView::place() {
  auto client = client_.lock();
  if (!client || destroyed_) return;
  if (loaded_ && !hidden_) {
    strip_.show(client->context().world, anchor(position_), pixels(size_));
  } else {
    strip_.hide();
  }
}

}  // namespace skycar::sdk::admob
