#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace skycar::ui {

// Width in pixels of a piece of text at a font size in pixels.
using MeasureText = std::function<float(std::string_view text, float size)>;

// Lines of text broken at newlines and between words only, to fit `width`: a word wider than
// the box keeps a line of its own rather than being cut.
std::vector<std::string_view> wrap_words(std::string_view text, float size, float width,
                                         const MeasureText& measure);

// The largest size up to `size` at which every word fits `width` and the wrapped lines fit
// `height`: text shrinks to fit its box instead of breaking words or spilling out. It never
// shrinks below `smallest` (nor starts below it), the least that still reads: a box too small
// for that lets its text spill a little rather than turn into a smudge.
float fit_text(std::string_view text, float size, float width, float height,
               const MeasureText& measure, float smallest = 0.f);

}  // namespace skycar::ui
