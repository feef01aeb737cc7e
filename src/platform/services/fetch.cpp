/*
 * Starts a GET for a waiting routine: the URL form builds a request and passes it to the request
 * form, which wraps the client's call in an awaiter.
 */
#include "platform/services/fetch.hpp"

#include <string>

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "platform/services/http_config.hpp"

namespace skycar {

detail::FetchAwaiter fetch(World& world, std::string_view url) {
  if (const Config* config = world.find_service<Config>())
    return fetch(world, configured_request(*config, std::string(url)));
  return fetch(world, HttpRequest{std::string(url)});
}

detail::FetchAwaiter fetch(World& world, const HttpRequest& request) {
  return {world.service<HttpClient>().get(request)};
}

}  // namespace skycar
