#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class HttpCall;

// Brings the maker's game-link list (a property list) into the settings store, once, when
// the menu is built. Without a network, or on a bad download or a damaged list, nothing is
// stored and what an earlier run stored stays.
class GetLink : public Behaviour<GetLink> {
 public:
  static constexpr std::string_view kClassName = "GetLink";
  static void reflect(Reflect<GetLink>& r);

  // The keys that are kept, in the order they are stored; a list lacking one keeps those
  // before it.
  static constexpr std::array<std::string_view, 13> kStoredKeys = {
      "Game1Url",  "Game2Url",           "Game3Url",  "Game4Url",  "Game5Url",
      "Game6Url",  "CanshowCustomPopup", "Image1Url", "Image2Url", "Image3Url",
      "Image4Url", "Image5Url",          "Image6Url"};

  float timer = 0.f;
  float changeIconTimer = 15.f;
  std::string mainServerUrl;
  std::shared_ptr<HttpCall> www;
  std::map<std::string, std::string> ratingDictionary;

  void awake() override;

  Routine GetUrl(std::string url);
  // Empty when the list is damaged (a repeated key, fewer values than keys).
  static std::map<std::string, std::string> manipulateXMLString(std::string_view xmlFile);

 private:
  void store_links();
};

}  // namespace skycar
