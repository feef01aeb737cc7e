// The downloaded promotion descriptor as the promotion reads it: any body either leaves the
// promotion as it was or picks one of its two pictures, and nothing else is asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/network_status.hpp"
#include "promo/chartboost_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url = "https://files.example/promo/promotion.json";
  const std::string first = "https://files.example/promo/promotion1.png";
  const std::string second = "https://files.example/promo/promotion2.png";
  skycar::MemoryHttpClient http;
  skycar::FixedNetworkStatus network;
  http.serve(url, 200, std::string(reinterpret_cast<const char*>(data), size));
  skycar::World world;
  skycar::BasicApp app(world.log(), "com.skycar.flyingcar");
  world.provide<skycar::HttpClient>(http);
  world.provide<skycar::NetworkStatus>(network);
  world.provide<skycar::App>(app);
  auto& manager =
      world.create_object("ChartboostManager").add_component<skycar::ChartboostManager>();
  manager.serverlink = url;
  manager.ChartboostImageLink = first;
  manager.ChartboostSecondImageLink = second;
  for (int frame = 0; frame < 3; ++frame) {
    world.step(1.0 / 60.0);
    http.poll();
  }
  for (const std::string& asked : http.requested()) {
    if (asked != url && asked != first && asked != second) std::abort();
  }
  return 0;
}
