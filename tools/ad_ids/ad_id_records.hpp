#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace skycar::tools {

// The ad-id server's list: one object whose "AdIds" member holds the per-app records, with
// every id scrambled. The game cuts the records out by their braces, so each is flat and no
// text in it may hold a brace.
inline constexpr const char* kRecordsMember = "AdIds";

// A record that cannot go on the server; the message names the record and the field.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `plain`: a JSON array of records with plain ids (see kEncodeHelp). Returns the server's
// document. Every id is checked to decode back to itself.
nlohmann::ordered_json encode_ad_id_records(const nlohmann::ordered_json& plain);
// The server's document back to the array of plain records.
nlohmann::ordered_json decode_ad_id_records(const nlohmann::ordered_json& server);

// The server document as text: the wrapper and one record a line.
std::string server_text(const nlohmann::ordered_json& server);

extern const char* const kEncodeHelp;

}  // namespace skycar::tools
