#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skycar {

struct HttpHeadLimits {
  std::size_t max_bytes = 64 * 1024;  // status line, header lines and chunk trailers together
  std::size_t max_count = 100;
};

// Reads an HTTP/1.1 response as its bytes arrive, in any pieces: the status line, the
// headers (capped in count and size) and the body framed by Content-Length, chunked
// transfer coding or the end of the connection. Interim 1xx responses are skipped.
class HttpResponseReader {
 public:
  enum class State { Head, Body, Done, Failed };

  explicit HttpResponseReader(std::size_t max_body, HttpHeadLimits limits = {});

  // Takes the next received bytes; bytes after the end of the response are ignored.
  State feed(std::string_view bytes);
  // The peer closed the connection.
  State close();

  State state() const { return state_; }
  int status() const { return status_; }
  // The first value of a header, matched without regard to case; empty when absent.
  std::string header(std::string_view name) const;
  const std::string& body() const { return body_; }
  std::string take_body() { return std::move(body_); }
  // "too large", "headers too large" or "bad response: ..." once the state is Failed.
  const std::string& error() const { return error_; }

 private:
  enum class Framing { Length, Chunked, UntilClose, None };
  enum class Chunk { Size, Data, DataEnd, Trailer };

  void fail(std::string error);
  bool take_line(std::string_view& bytes, std::string& line, std::size_t cap);
  void head_line(const std::string& line);
  void status_line(const std::string& line);
  void header_line(const std::string& line);
  void end_of_head();
  void body_bytes(std::string_view& bytes);
  void chunked_bytes(std::string_view& bytes);
  void append(std::string_view bytes);

  std::size_t max_body_;
  HttpHeadLimits limits_;
  State state_ = State::Head;
  int status_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::size_t head_bytes_ = 0;
  std::size_t header_count_ = 0;
  std::string line_;
  Framing framing_ = Framing::UntilClose;
  Chunk chunk_ = Chunk::Size;
  std::size_t remaining_ = 0;  // of the body or the current chunk
  std::string body_;
  std::string error_;
};

}  // namespace skycar
