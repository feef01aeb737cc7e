/*
 * Feeds raw HTTP answers to HttpResponseReader and compares the resulting state, status and body
 * or error with a table. Each row is read twice, once in one piece and once byte by byte, because
 * a socket may split the data anywhere. A separate test covers header lookup.
 */
#include "platform/services/http_response_reader.hpp"

#include <gtest/gtest.h>

namespace skycar {
namespace {

using State = HttpResponseReader::State;

// One answer and its expected outcome. The last field holds the error text when the state is
// Failed and the body otherwise, including a partial body while the state is still Body.
struct Case {
  const char* name;
  std::string bytes;
  bool closed;  // the peer closes after the bytes
  State state;
  int status;
  std::string body_or_error;
};

// Content-Length adds one header to those counted here, so 99 gives the 100 headers that are still
// accepted and 100 gives the 101 that are refused.
std::string many_headers(int count) {
  std::string head = "HTTP/1.1 200 OK\r\n";
  for (int i = 0; i < count; ++i) head += "X-" + std::to_string(i) + ": v\r\n";
  return head + "Content-Length: 2\r\n\r\nok";
}

// The readers get a body cap of 10, which is why a length of 11 and the 11-byte body "0123456789X"
// are too large. Chunk size ffffffffffffffff still fits 64 bits and fails on the cap; one more
// digit no longer fits and fails as a bad size. Bytes after a complete body are ignored, so "hello
// and more" with length 5 gives "hello". The status stays 0 only if the status line itself is bad;
// later failures keep the 200 already read.
const Case kCases[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more", false, State::Done,
     200, "hello"},
    {"bare line feeds", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi", false, State::Done, 200, "hi"},
    {"until close", "HTTP/1.1 200 OK\r\n\r\nall of it", true, State::Done, 200, "all of it"},
    {"until close, still open", "HTTP/1.1 200 OK\r\n\r\nsome", false, State::Body, 200, "some"},
    {"chunked",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n"
     "1\r\n!\r\n0\r\nTrailer: t\r\n\r\n",
     false, State::Done, 200, "hello!"},
    {"interim answers skipped",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Hints\r\nLink: a\r\n\r\n"
     "HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx",
     false, State::Done, 404, "x"},
    {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", false, State::Done, 204,
     ""},
    {"status without reason", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, State::Done, 200,
     ""},
    {"100 headers", many_headers(99), false, State::Done, 200, "ok"},
    {"101 headers", many_headers(100), false, State::Failed, 200, "headers too large"},
    {"head over 64 KiB", "HTTP/1.1 200 OK\r\nX: " + std::string(64 * 1024, 'a'), false,
     State::Failed, 200, "headers too large"},
    {"length over the cap", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", false, State::Failed,
     200, "too large"},
    {"length too big to read", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n",
     false, State::Failed, 200, "bad response: Content-Length"},
    {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false,
     State::Failed, 200, "bad response: Content-Length"},
    {"signed length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Failed, 200,
     "bad response: Content-Length"},
    {"body over the cap", "HTTP/1.1 200 OK\r\n\r\n0123456789X", false, State::Failed, 200,
     "too large"},
    {"chunk over the cap",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", false,
     State::Failed, 200, "too large"},
    {"chunk size overflows",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\n", false,
     State::Failed, 200, "bad response: chunk size"},
    {"chunk not ended", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", false,
     State::Failed, 200, "bad response: chunk line too long"},
    {"not http", "SSH-2.0-OpenSSH\r\n", false, State::Failed, 0, "bad response: status line"},
    {"short status", "HTTP/1.1 20\r\n", false, State::Failed, 0, "bad response: status line"},
    {"header without colon", "HTTP/1.1 200 OK\r\nbroken\r\n", false, State::Failed, 200,
     "bad response: header line"},
    {"folded header", "HTTP/1.1 200 OK\r\nA: b\r\n c\r\n", false, State::Failed, 200,
     "bad response: header line"},
    {"closed in the head", "HTTP/1.1 200 OK\r\nA: b", true, State::Failed, 200,
     "bad response: connection closed early"},
    {"closed in a framed body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true,
     State::Failed, 200, "bad response: connection closed early"},
};

void check(const Case& c, HttpResponseReader& reader) {
  // Closing decides the outcome of an unfinished answer: a body without framing becomes Done,
  // while a head or a body of known length becomes Failed.
  if (c.closed) reader.close();
  EXPECT_EQ(reader.state(), c.state);
  EXPECT_EQ(reader.status(), c.status);
  EXPECT_EQ(c.state == State::Failed ? reader.error() : reader.body(), c.body_or_error);
}

TEST(HttpResponseReader, ReadsTheSameWhateverPiecesTheBytesComeIn) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cap of 10 applies to the body alone; every head in the table that is accepted is longer
    // than that.
    HttpResponseReader whole(10);
    whole.feed(c.bytes);
    check(c, whole);
    HttpResponseReader bytewise(10);
    // Feeding goes on after the reader has reached Done or Failed, so surplus bytes must not
    // change the result. The view points at the loop variable and is valid only during that one
    // feed() call.
    for (char byte : c.bytes) bytewise.feed(std::string_view(&byte, 1));
    check(c, bytewise);
  }
}

TEST(HttpResponseReader, HeadersAreFoundWithoutRegardToCase) {
  HttpResponseReader reader(100);
  reader.feed("HTTP/1.1 302 Found\r\nlocation:   /next  \r\nX-A: 1\r\nx-a: 2\r\n\r\n");
  // The spaces around the value are trimmed, and the lower-case name in the data still matches.
  EXPECT_EQ(reader.header("Location"), "/next");
  // Of two headers whose names differ only in case, the first one wins.
  EXPECT_EQ(reader.header("X-A"), "1");
  EXPECT_EQ(reader.header("Absent"), "");
  // The answer has no length and no chunking, so its body runs until the peer closes and the
  // reader keeps waiting for more.
  EXPECT_EQ(reader.state(), State::Body);
}

}  // namespace
}  // namespace skycar
