/*
 * Breaks text into lines and picks a font size for a box. Each newline starts a paragraph, which
 * is filled greedily word by word; fitting first shrinks for the widest word, then wraps again at
 * each smaller size until the height suits.
 */
#include "platform/ui/text_fit.hpp"

#include <algorithm>

namespace skycar::ui {

namespace {

std::size_t word_end(std::string_view line, std::size_t from) {
  // `npos` is the largest value, so without a space the minimum is the line's end.
  return std::min(line.find(' ', from), line.size());
}

void wrap_paragraph(std::string_view para, float size, float width, const MeasureText& measure,
                    std::vector<std::string_view>& lines) {
  std::size_t p = 0;
  // Runs once even for an empty paragraph, so a blank line still counts towards the height.
  do {
    std::size_t cut = word_end(para, p);
    while (cut < para.size()) {
      std::size_t next = word_end(para, cut + 1);
      // Only added words are measured: a first word wider than the box gets its own line, uncut.
      if (measure(para.substr(p, next - p), size) > width) break;
      cut = next;
    }
    lines.push_back(para.substr(p, cut - p));
    p = cut;
    while (p < para.size() && para[p] == ' ') ++p;
  } while (p < para.size());
}

float widest_word(std::string_view text, float size, const MeasureText& measure) {
  float widest = 0.f;
  for (std::size_t p = 0; p < text.size();) {
    std::size_t e = std::min(text.find_first_of(" \n", p), text.size());
    widest = std::max(widest, measure(text.substr(p, e - p), size));
    p = e + 1;
  }
  return widest;
}

}  // namespace

// The lines are views into `text`, whose characters must outlive them.
std::vector<std::string_view> wrap_words(std::string_view text, float size, float width,
                                         const MeasureText& measure) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    wrap_paragraph(text.substr(start, end - start), size, width, measure, lines);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

float fit_text(std::string_view text, float size, float width, float height,
               const MeasureText& measure, float smallest) {
  size = std::max(size, smallest);
  float widest = widest_word(text, size, measure);
  // Takes width to grow in step with size: a 300 wide word at size 24 in a 200 box gives 24 * 200
  // / 300 = 16.
  if (widest > width && widest > 0.f) size = std::max(smallest, size * width / widest);
  // A few shrinking steps bring most labels within their box; beyond them it may spill a little.
  for (int i = 0; i < 8 && size > smallest; ++i) {
    float lines = float(wrap_words(text, size, width, measure).size());
    // A line counts as `size` high, with 5% to spare: three lines at 24 make 72 and pass in a
    // height of 70 (limit 73.5).
    if (size * lines <= height * 1.05f) break;
    size = std::max(smallest, size * 0.9f);
  }
  return size;
}

}  // namespace skycar::ui
