/*
 * Parses an HTTP/1.x response incrementally from pieces of any size. `feed` sends bytes to the
 * head until its empty line, where `end_of_head` picks how the body is delimited, and then to the
 * body, until the state is Done or Failed. Unfinished lines wait in `line_` between calls. The
 * caller must report the end of the connection through `close`, because a body without a stated
 * length ends only there. Limits are checked before bytes are stored, so neither a line nor the
 * body outgrows its cap.
 */
#include "platform/services/http_response_reader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace skycar {
namespace {

constexpr std::size_t kMaxChunkLine = 1024;

// Compares without regard to case, as header names require. The casts matter because tolower is
// undefined for negative char values.
bool same_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Accepts visible ASCII without a colon. This refuses a space before the colon, as in "Name : x",
// and a line that begins with a space.
bool is_token(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != ':';
  });
}

// The whole text must be a number that fits: "12x" fails because parsing stops early, and an
// overflow fails through the error code. In base 16 a "0x" prefix is refused too.
template <class Number>
bool parse_number(std::string_view text, Number& out, int base) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

HttpResponseReader::HttpResponseReader(std::size_t max_body, HttpHeadLimits limits)
    : max_body_(max_body), limits_(limits) {}

HttpResponseReader::State HttpResponseReader::feed(std::string_view bytes) {
  // Each pass consumes bytes or ends the reading, so the loop cannot stall. Bytes after the end of
  // the response are ignored.
  while (!bytes.empty() && (state_ == State::Head || state_ == State::Body)) {
    if (state_ == State::Head) {
      std::string line;
      if (take_line(bytes, line, limits_.max_bytes)) head_line(line);
    } else {
      body_bytes(bytes);
    }
  }
  return state_;
}

HttpResponseReader::State HttpResponseReader::close() {
  // Only a body that runs until the connection closes may end this way; in any other unfinished
  // state the response was cut short.
  if (state_ == State::Body && framing_ == Framing::UntilClose) {
    state_ = State::Done;
  } else if (state_ == State::Head || state_ == State::Body) {
    fail("bad response: connection closed early");
  }
  return state_;
}

std::string HttpResponseReader::header(std::string_view name) const {
  // The first match wins, and a missing header looks the same as an empty one.
  for (const auto& [key, value] : headers_) {
    if (same_text(key, name)) return value;
  }
  return {};
}

void HttpResponseReader::fail(std::string error) {
  state_ = State::Failed;
  error_ = std::move(error);
  // A partial body is discarded, so a failed response never offers half its content.
  body_.clear();
}

// Moves bytes up to the next line feed into the pending line. Head and trailer lines count
// against the head's byte budget; cap bounds any one line.
bool HttpResponseReader::take_line(std::string_view& bytes, std::string& line, std::size_t cap) {
  auto end = bytes.find('\n');
  // The count includes the line feed. Without one, all the bytes are taken.
  auto taken = std::min(end == std::string_view::npos ? bytes.size() : end + 1, bytes.size());
  bool in_head = state_ == State::Head || chunk_ == Chunk::Trailer;
  if (in_head) head_bytes_ += taken;
  if ((in_head && head_bytes_ > limits_.max_bytes) || line_.size() + taken > cap) {
    fail(in_head ? "headers too large" : "bad response: chunk line too long");
    return false;
  }
  line_.append(bytes.substr(0, taken));
  bytes.remove_prefix(taken);
  // The fragment stays pending: "HTTP/1.1 200 O" followed by "K\r\n" in the next piece gives one
  // line, "HTTP/1.1 200 OK".
  if (end == std::string_view::npos) return false;
  line_.pop_back();
  // A bare line feed ends a line as well as the usual pair.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  line = std::move(line_);
  line_.clear();
  return true;
}

void HttpResponseReader::head_line(const std::string& line) {
  // Zero means that a status line is still expected, at the start or after an interim answer.
  if (status_ == 0) {
    status_line(line);
  } else if (line.empty()) {
    end_of_head();
  } else {
    header_line(line);
  }
}

void HttpResponseReader::status_line(const std::string& line) {
  std::string_view text = line;
  // In "HTTP/1.1 200 OK" the minor version is at index 7, a space at 8 and the code at 9 to 11,
  // hence at least 12 characters. Index 12, if present, must be a space, so a code of "2000" is
  // refused.
  bool version = text.size() >= 12 && text.substr(0, 7) == "HTTP/1." &&
                 std::isdigit(static_cast<unsigned char>(text[7])) && text[8] == ' ';
  int status = 0;
  if (!version || !parse_number(text.substr(9, 3), status, 10) || status < 100 ||
      (text.size() > 12 && text[12] != ' ')) {
    fail("bad response: status line");
    return;
  }
  status_ = status;
}

void HttpResponseReader::header_line(const std::string& line) {
  if (++header_count_ > limits_.max_count) {
    fail("headers too large");
    return;
  }
  auto colon = line.find(':');
  std::string_view name = std::string_view(line).substr(0, colon);
  if (colon == std::string::npos || !is_token(name)) {
    fail("bad response: header line");
    return;
  }
  headers_.emplace_back(name, trim(std::string_view(line).substr(colon + 1)));
}

void HttpResponseReader::end_of_head() {
  if (status_ < 200) {  // an interim answer; the real one follows
    // The byte and header counts are not reset, so a stream of interim answers still runs into the
    // head limits.
    status_ = 0;
    headers_.clear();
    return;
  }
  state_ = State::Body;
  // These statuses never carry a body, whatever their headers say.
  if (status_ == 204 || status_ == 304) {
    state_ = State::Done;
    return;
  }
  // Checked before Content-Length, which is ignored when both are present.
  auto coding = header("Transfer-Encoding");
  if (!coding.empty()) {
    // The last coding decides the framing: "gzip, chunked" gives "chunked". With no comma, rfind's
    // npos plus one wraps to 0 and the whole value is used.
    auto last = trim(std::string_view(coding).substr(coding.rfind(',') + 1));
    framing_ = same_text(last, "chunked") ? Framing::Chunked : Framing::UntilClose;
    return;
  }
  auto length_text = header("Content-Length");
  if (length_text.empty()) return;
  std::size_t length = 0;
  if (!parse_number(std::string_view(length_text), length, 10)) {
    fail("bad response: Content-Length");
    return;
  }
  // Repeated lengths must match as text: "5" twice passes, "5" with "05" fails.
  for (const auto& [key, value] : headers_) {
    if (same_text(key, "Content-Length") && value != length_text) {
      fail("bad response: Content-Length");
      return;
    }
  }
  if (length > max_body_) {
    fail("too large");
    return;
  }
  framing_ = Framing::Length;
  remaining_ = length;
  // No body bytes will follow to trigger the end, so it is declared here.
  if (length == 0) state_ = State::Done;
}

void HttpResponseReader::body_bytes(std::string_view& bytes) {
  if (framing_ == Framing::Chunked) {
    chunked_bytes(bytes);
    return;
  }
  // With 10 bytes remaining and 25 arriving, only 10 are taken.
  auto taken = framing_ == Framing::Length ? std::min(remaining_, bytes.size()) : bytes.size();
  append(bytes.substr(0, taken));
  bytes.remove_prefix(taken);
  // The append may have failed, and that state must not be overwritten with Done.
  if (framing_ != Framing::Length || state_ == State::Failed) return;
  remaining_ -= taken;
  if (remaining_ == 0) state_ = State::Done;
}

void HttpResponseReader::chunked_bytes(std::string_view& bytes) {
  std::string line;
  switch (chunk_) {
    case Chunk::Size: {
      if (!take_line(bytes, line, kMaxChunkLine)) return;
      // Anything after a semicolon is an extension and is dropped: "1a;x=y" gives "1a", which is
      // 26 bytes.
      auto size_text = trim(std::string_view(line).substr(0, line.find(';')));
      // The size is compared with the room left, not added to the body size, because a huge value
      // could overflow the sum. With a cap of 100 and 90 bytes held, a chunk of 11 is refused.
      if (!parse_number(size_text, remaining_, 16)) {
        fail("bad response: chunk size");
      } else if (remaining_ > max_body_ - std::min(max_body_, body_.size())) {
        fail("too large");
      } else {
        chunk_ = remaining_ == 0 ? Chunk::Trailer : Chunk::Data;
      }
      return;
    }
    case Chunk::Data: {
      auto taken = std::min(remaining_, bytes.size());
      append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      remaining_ -= taken;
      if (remaining_ == 0) chunk_ = Chunk::DataEnd;
      return;
    }
    case Chunk::DataEnd:
      // Two bytes are enough for the line ending that must follow the data.
      if (!take_line(bytes, line, 2)) return;
      if (!line.empty()) fail("bad response: chunk end");
      chunk_ = Chunk::Size;
      return;
    case Chunk::Trailer:
      // Trailer fields count towards the head limits but are not stored; an empty line ends the
      // response.
      if (!take_line(bytes, line, limits_.max_bytes)) return;
      if (line.empty()) {
        state_ = State::Done;
      } else if (++header_count_ > limits_.max_count) {
        fail("headers too large");
      }
      return;
  }
}

void HttpResponseReader::append(std::string_view bytes) {
  // A piece that would pass the cap is refused whole. This is the only size check for a body that
  // runs until the connection closes.
  if (body_.size() + bytes.size() > max_body_) {
    fail("too large");
    return;
  }
  body_.append(bytes);
}

}  // namespace skycar
