/*
 * Passes a picture from the download to its taker: a hook on the request decodes the body into the
 * response.
 */
#include "platform/ui/picture_download.hpp"

namespace skycar::ui {

void decode_on_arrival(HttpRequest& request, std::size_t max_bytes, int max_dimension) {
  request.prepare = [max_bytes, max_dimension](HttpResponse& response) {
    if (!response.ok()) return;
    response.prepared = decode_image(response.body, max_bytes, max_dimension);
  };
}

DecodedImage take_decoded_picture(HttpResponse& response) {
  // Take it once: the move leaves an `ok` picture without pixels behind.
  if (auto* picture = std::any_cast<DecodedImage>(&response.prepared)) return std::move(*picture);
  DecodedImage none;
  none.error = "the picture was not decoded on arrival";
  return none;
}

}  // namespace skycar::ui
