// The remote settings document as the server sends it, read through every getter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/remote_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url = "https://config.example/remote-settings.json";
  skycar::Log log;
  skycar::MemoryHttpClient http;
  http.serve(url, 200, std::string(reinterpret_cast<const char*>(data), size));
  skycar::HttpRequest request{url};
  skycar::RemoteSettings settings(http, log, request);
  settings.fetch();
  // The client gets its turn to answer before the getters run; without it they would have no
  // document to read.
  http.poll();
  // Each key is read as all four types, so a value of one type is also asked for as the others.
  // The list includes an empty key, a dotted one and a digit.
  for (const char* key : {"AdsShow", "interstitial", "a", "", "a.b", "0"}) {
    settings.integer(key, 1);
    settings.number(key, 1.5);
    settings.flag(key, true);
    settings.text(key, "x");
  }
  return 0;
}
