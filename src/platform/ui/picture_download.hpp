#pragma once

#include <cstddef>

#include "platform/services/http_client.hpp"
#include "platform/ui/image_decoder.hpp"
#include "platform/ui/raw_image.hpp"

namespace skycar::ui {

// Makes `request` decode its picture on the download's worker, so that the frame that takes
// it only copies the pixels. Pictures larger than a widget shows are refused unread.
void decode_on_arrival(HttpRequest& request, std::size_t max_bytes = RawImage::kDefaultMaxBytes,
                       int max_dimension = RawImage::kDefaultMaxDimension);

// The picture a response brought, decoded on arrival; a failure saying why otherwise.
DecodedImage take_decoded_picture(HttpResponse& response);

}  // namespace skycar::ui
