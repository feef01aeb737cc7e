// The downloaded link record as the carousel reads it: any body leaves five links behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/network_status.hpp"
#include "promo/json_parsing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url = "https://files.example/promo/game-links.json";
  skycar::MemoryHttpClient http;
  skycar::FixedNetworkStatus network;
  http.serve(url, 200, std::string(reinterpret_cast<const char*>(data), size));
  // The world is declared after the client and the network status it is given, so it is destroyed
  // first, while both still exist.
  skycar::World world;
  world.provide<skycar::HttpClient>(http);
  world.provide<skycar::NetworkStatus>(network);
  auto& carousel = world.create_object("JsonParsing").add_component<skycar::JsonParsing>();
  carousel.ServerUrlForLinks = url;
  carousel.Game5UrlWithoutInternet = "market://details?id=five";
  // The step comes before the poll so that a request made in a frame can be answered in the same
  // one; the later frames then run the carousel with the answer in place.
  for (int frame = 0; frame < 3; ++frame) {
    world.step(1.0 / 60.0);
    http.poll();
  }
  // No downloaded body may change the link kept for use without internet.
  if (carousel.Game5UrlWithoutInternet != "market://details?id=five") std::abort();
  return 0;
}
