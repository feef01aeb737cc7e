// skycar-content-server: serves a content folder on the loopback address for development.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/version.hpp"
#include "content_server/content_server.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Serves a folder read-only over HTTP on 127.0.0.1."};
  cli.set_version_flag("--version", std::string("skycar-content-server ") + skycar::version_text());
  std::string root;
  int port = 0;
  cli.add_option("--root", root, "The folder to serve")->required();
  cli.add_option("--port", port, "The port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535));
  int max_age = skycar::tools::ContentServer::kDefaultMaxAge;
  cli.add_option("--max-age", max_age,
                 "Seconds a client may use a file before asking again whether it changed")
      ->check(CLI::Range(0, 365 * 24 * 3600));
  CLI11_PARSE(cli, argc, argv);

  // The signals that end the server are taken by this thread alone, so it can stop cleanly.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  std::mutex out;
  skycar::tools::ContentServer server(
      root,
      [&out](const std::string& line) {
        std::lock_guard lock(out);
        std::cerr << line << std::endl;
      },
      max_age);
  auto bound = server.start(port);
  if (!bound) {
    std::cerr << "skycar-content-server: cannot serve " << root << " on 127.0.0.1:" << port
              << " (no such folder, or the port is taken)\n";
    return 1;
  }
  {
    std::lock_guard lock(out);
    std::cout << "listening on http://127.0.0.1:" << *bound << "/" << std::endl;
  }
  int signal = 0;
  sigwait(&stop_signals, &signal);
  server.stop();
  return 0;
}
