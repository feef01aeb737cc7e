#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/services/http_client.hpp"
#include "platform/services/json_record.hpp"

namespace skycar {

// Every JSON document the game downloads is a few kilobytes; a parsed document takes tens of
// bytes of memory for each byte of text, so a larger download is refused rather than read.
inline constexpr std::size_t kMaxJsonDocumentBytes = 1u << 20;

// A record read from a downloaded JSON object on the download's worker, so that neither the
// parse nor freeing a large document costs a frame.
template <class T>
struct ArrivedRecord {
  std::optional<T> record;
  std::string problem;  // why there is none
};

template <class T>
void read_record_on_arrival(HttpRequest& request) {
  request.max_bytes = std::min(request.max_bytes, kMaxJsonDocumentBytes);
  request.prepare = [](HttpResponse& response) {
    if (!response.ok()) return;
    ArrivedRecord<T> arrived;
    arrived.record = parse_record<T>(response.body, arrived.problem);
    response.prepared = std::move(arrived);
  };
}

template <class T>
ArrivedRecord<T> take_arrived_record(HttpResponse& response) {
  if (auto* arrived = std::any_cast<ArrivedRecord<T>>(&response.prepared))
    return std::move(*arrived);
  return {std::nullopt, "the record was not read on arrival"};
}

}  // namespace skycar
