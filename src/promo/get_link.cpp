#include "promo/get_link.hpp"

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

Routine GetLink::GetUrl(std::string url) {
  if (!online(world())) co_return;  // the download would only fail
  auto download = fetch(world(), url);
  www = download.call;
  HttpResponse response = co_await download;
  if (!response.ok()) co_return;
  auto entries = promo::split_plist(response.body);
  if (!entries) {
    world().log().warning("Game link list is damaged; nothing stored");
    co_return;
  }
  ratingDictionary = std::move(*entries);
  store_links();
}

std::map<std::string, std::string> GetLink::manipulateXMLString(std::string_view xmlFile) {
  return promo::split_plist(xmlFile).value_or(std::map<std::string, std::string>{});
}

void GetLink::store_links() {
  SettingsStore& store = world().service<SettingsStore>();
  for (std::string_view key : kStoredKeys) {
    auto entry = ratingDictionary.find(std::string(key));
    if (entry == ratingDictionary.end()) break;
    store.set_string(key, entry->second);
  }
  store.flush();
}

}  // namespace skycar
