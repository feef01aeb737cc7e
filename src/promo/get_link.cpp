/*
 * Fetches the game-link list once the component wakes and copies its known entries into the
 * settings store. The routine starts the download, whose worker also splits the text, polls it
 * frame by frame, moves the resulting map into ratingDictionary and ends in store_links. Each
 * early exit comes before ratingDictionary or the store is touched.
 */
#include "promo/get_link.hpp"

#include <algorithm>

#include "platform/services/settings_store.hpp"
#include "promo/plist_splitter.hpp"
#include "promo/promo_net.hpp"

namespace skycar {

void GetLink::reflect(Reflect<GetLink>& r) {
  r.field("timer", &GetLink::timer)
      .field("changeIconTimer", &GetLink::changeIconTimer)
      .field("mainServerUrl", &GetLink::mainServerUrl);
}

void GetLink::awake() {
  start_routine(GetUrl(mainServerUrl));
}

namespace {

using Entries = std::optional<std::map<std::string, std::string>>;

// A list of a few games; a longer one would only cost memory.
constexpr std::size_t kMaxListBytes = 1u << 20;

}  // namespace

Routine GetLink::GetUrl(std::string url) {
  if (!promo::reachable(world())) co_return;  // the download would only fail
  HttpRequest request = promo::request_for(world(), std::move(url));
  // Lowers the configured cap to at most 1 MiB; a smaller configured cap stays.
  request.max_bytes = std::min(request.max_bytes, kMaxListBytes);
  // Cut on the download's worker, so that a long list costs no frame.
  request.prepare = [](HttpResponse& response) {
    if (response.ok()) response.prepared = promo::split_plist(response.body);
  };
  www = promo::start(world(), request);
  // The routine holds its own share of the call, because the public member www may be replaced
  // while the routine is suspended.
  std::shared_ptr<HttpCall> call = www;
  while (!call->done()) co_await next_frame();
  if (!call->response().ok()) co_return;
  HttpResponse response = call->take_response();
  // The pointer form of any_cast gives null instead of throwing when nothing of this type was
  // prepared; the second test catches a list split_plist refused.
  Entries* entries = std::any_cast<Entries>(&response.prepared);
  if (!entries || !*entries) {
    world().log().warning("Game link list is damaged; nothing stored");
    co_return;
  }
  ratingDictionary = std::move(**entries);
  store_links();
}

std::map<std::string, std::string> GetLink::manipulateXMLString(std::string_view xmlFile) {
  return promo::split_plist(xmlFile).value_or(std::map<std::string, std::string>{});
}

void GetLink::store_links() {
  SettingsStore& store = world().service<SettingsStore>();
  for (std::string_view key : kStoredKeys) {
    auto entry = ratingDictionary.find(std::string(key));
    // With Game1Url and Game3Url but no Game2Url, just Game1Url is written.
    if (entry == ratingDictionary.end()) break;
    store.set_string(key, entry->second);
  }
  store.flush();
}

}  // namespace skycar
