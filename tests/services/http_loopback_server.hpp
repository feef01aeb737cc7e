#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace skycar::testing {

// A cpp-httplib server on 127.0.0.1 with a free port, running on its own thread for the
// lifetime of the object. Routes are added before start().
class LoopbackServer {
 public:
  LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
  // An https server, for one made with its certificate.
  explicit LoopbackServer(std::unique_ptr<httplib::SSLServer> server)
      : server_(std::move(server)), scheme_("https") {}
  ~LoopbackServer() { stop(); }

  httplib::Server& routes() { return *server_; }

  void start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void stop() {
    release();
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Handlers that must not answer call hold(); the test lets them go with release().
  void hold() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return open_; });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_ = "http";
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

}  // namespace skycar::testing
