/*
 * Reads typed values out of a parsed JSON document and reports a bad one with its file and path.
 * Indexing and items() make child readers that extend the path; a missing key gives a reader
 * without a value, so a chain of keys can be followed first and the fault is thrown by the final
 * read. Readers only point into the document, which has to outlive them.
 */
#include "content/asset_reader.hpp"

#include <cmath>
#include <limits>
#include <sstream>

namespace skycar::content {

using Json = nlohmann::json;

namespace {

const Json& null_json() {
  static const Json null;
  return null;
}

// How a value found in place of the expected one is named in the message.
std::string found(const Json& j) {
  if (j.is_null()) return "null";
  std::string shown = j.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  if (j.is_string()) return "text " + shown;
  if (j.is_boolean()) return "true/false " + shown;
  if (j.is_number()) return "the number " + shown;
  if (j.is_array()) return "a list " + shown;
  return "an object " + shown;
}

}  // namespace

AssetReader::AssetReader(const Json& value, std::string file, std::string path)
    : AssetReader(&value, std::move(file), std::move(path)) {}

const Json& AssetReader::json() const {
  return value_ ? *value_ : null_json();
}

void AssetReader::fail(std::string_view what) const {
  throw AssetError(file_ + ": " + (path_.empty() ? std::string("top level") : path_) + ": " +
                   std::string(what));
}

// A missing key and an explicit null get different messages: "missing, expected ..." and "expected
// ..., found null".
void AssetReader::expected(std::string_view what) const {
  if (!value_) fail("missing, expected " + std::string(what));
  fail("expected " + std::string(what) + ", found " + found(json()));
}

// Looking a key up in a missing or null value gives another missing reader; only a present value
// that is no object throws here. The path grows either way: "lines" under "roads" becomes
// "roads.lines".
AssetReader AssetReader::operator[](std::string_view key) const {
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  const nlohmann::json& j = json();
  if (present() && !j.is_object()) expected("an object");
  auto it = j.is_object() ? j.find(key) : j.end();
  return {j.is_object() && it != j.end() ? &*it : nullptr, file_, std::move(path)};
}

// False for an explicit null as well; given() is the test that counts null as there.
bool AssetReader::has(std::string_view key) const {
  return (*this)[key].present();
}

std::vector<AssetReader> AssetReader::items() const {
  if (!json().is_array()) expected("a list");
  std::vector<AssetReader> out;
  for (std::size_t i = 0; i < json().size(); ++i)
    out.push_back({&json()[i], file_, path_ + "[" + std::to_string(i) + "]"});
  return out;
}

std::vector<std::pair<std::string, AssetReader>> AssetReader::entries() const {
  if (!json().is_object()) expected("an object");
  std::vector<std::pair<std::string, AssetReader>> out;
  for (const auto& item : json().items()) out.emplace_back(item.key(), (*this)[item.key()]);
  return out;
}

float AssetReader::number() const {
  if (!json().is_number()) expected("a number");
  // Read as a double first: 1e300 is valid JSON but would not fit the float it is cast to.
  double v = json().get<double>();
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
    expected("a number a float can hold");
  return static_cast<float>(v);
}

// An explicit null is no number: only a missing key takes the fallback.
float AssetReader::number_or(float fallback) const {
  return value_ ? number() : fallback;
}

float AssetReader::number_in(float low, float high) const {
  const float v = number();
  if (v < low || v > high) expected_range(low, high);
  return v;
}

// The fallback is returned unchecked and may lie outside the range.
float AssetReader::number_in_or(float low, float high, float fallback) const {
  return value_ ? number_in(low, high) : fallback;
}

int AssetReader::integer() const {
  const nlohmann::json& j = json();
  // 3.0 counts as whole and gives 3; 3.5 is refused.
  bool whole = j.is_number_integer() ||
               (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
  if (!whole) expected("a whole number");
  // The range is checked before the cast, since casting a double that an int cannot hold is
  // undefined.
  double v = j.get<double>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    expected("a whole number within the range of the game");
  return static_cast<int>(v);
}

int AssetReader::integer_or(int fallback) const {
  return value_ ? integer() : fallback;
}

int AssetReader::integer_in(int low, int high) const {
  const int v = integer();
  if (v < low || v > high) expected_range(low, high);
  return v;
}

int AssetReader::integer_in_or(int low, int high, int fallback) const {
  return value_ ? integer_in(low, high) : fallback;
}

void AssetReader::expected_range(double low, double high) const {
  std::ostringstream what;
  what << "a number from " << low << " to " << high;
  expected(what.str());
}

// Here, as in text_or, vec3_or and colour_or, null takes the fallback, unlike in number_or and
// integer_or.
bool AssetReader::flag_or(bool fallback) const {
  if (!present()) return fallback;
  if (!json().is_boolean()) expected("true or false");
  return json().get<bool>();
}

std::string AssetReader::text() const {
  if (!json().is_string()) expected("a text");
  return json().get<std::string>();
}

std::string AssetReader::text_or(std::string_view fallback) const {
  return present() ? text() : std::string(fallback);
}

Vec3 AssetReader::vec3_or(Vec3 fallback) const {
  if (!present()) return fallback;
  std::vector<AssetReader> v = items();
  if (v.size() != 3) expected("a list of three numbers [x, y, z]");
  return {v[0].number(), v[1].number(), v[2].number()};
}

// [1, 0, 0] gives (1, 0, 0, 1): without a fourth number the colour is opaque. A list of another
// length throws instead of taking the fallback.
Vec4 AssetReader::colour_or(Vec4 fallback) const {
  if (!present()) return fallback;
  std::vector<AssetReader> v = items();
  if (v.size() != 3 && v.size() != 4) expected("a colour [r, g, b] or [r, g, b, a]");
  return {v[0].number(), v[1].number(), v[2].number(), v.size() == 4 ? v[3].number() : 1.f};
}

// The document is handed out by reference from the cache in Assets, so keep that object while
// readers are in use.
AssetReader read_asset(const Assets& assets, std::string_view relative_path) {
  return {assets.json(relative_path), std::string(relative_path)};
}

}  // namespace skycar::content
