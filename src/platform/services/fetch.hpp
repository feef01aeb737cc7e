#pragma once

#include <memory>
#include <string_view>

#include "platform/core/routine.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

class World;

namespace detail {
// Keeps the call by value, so nothing of the awaiting routine's own has to outlive a frame.
struct FetchAwaiter {
  std::shared_ptr<HttpCall> call;

  bool await_ready() const noexcept { return call->done(); }
  void await_suspend(Routine::Handle routine) const {
    routine.promise().wait = {RoutineWait::Kind::Until, 0.0, [c = call] { return c->done(); }};
  }
  HttpResponse await_resume() const { return call->take_response(); }
};
}  // namespace detail

// The one way a waiting routine downloads:
//   HttpResponse response = co_await fetch(world(), url);
// starts a GET with the configured time-out and size cap (the request's defaults in a world
// without a configuration) and resumes on the first frame on which it has ended.
detail::FetchAwaiter fetch(World& world, std::string_view url);
// The same for a request made by hand.
detail::FetchAwaiter fetch(World& world, const HttpRequest& request);

}  // namespace skycar
