#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

// A flat JSON object of settings downloaded once at start. Until it has arrived, and for good
// if the download fails, every getter answers its fallback.
class RemoteSettings {
 public:
  RemoteSettings(HttpClient& http, Log& log, HttpRequest request);

  // Starts the download; later calls do nothing.
  void fetch();
  // The download has finished, whether or not it brought a document.
  bool ready() const;
  bool loaded() const;

  int integer(std::string_view key, int fallback) const;
  double number(std::string_view key, double fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, std::string_view fallback) const;

  void set_for_test(nlohmann::json document);
  // A value that wins over the downloaded one, before and after the download.
  void set_override(const std::string& key, nlohmann::json value);

 private:
  const nlohmann::json* find(std::string_view key) const;
  void settle() const;
  void accept(HttpResponse response) const;

  HttpClient& http_;
  Log& log_;
  HttpRequest request_;
  std::shared_ptr<HttpCall> call_;
  // Filled in lazily when a getter first sees the finished call.
  mutable nlohmann::json document_ = nlohmann::json::object();
  nlohmann::json overrides_ = nlohmann::json::object();
  mutable bool ready_ = false;
  mutable bool loaded_ = false;
};

}  // namespace skycar
