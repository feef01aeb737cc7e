#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/render/desktop/ui_painter.hpp"
#include "platform/ui/text_catalogue.hpp"

namespace skycar::desktop {
namespace {

// The catalogues may use any Latin-1 character; each one has a glyph of its own in the atlas
// rather than the font's fallback box.
TEST(UiFont, TheAtlasHoldsEveryLatin1Character) {
  ImGuiContext* context = ImGui::CreateContext();
  {
    UiPainter painter;
    ASSERT_TRUE(painter.has_font()) << "no font of default_font_files() is installed";
    ImGuiIO& io = ImGui::GetIO();
    ASSERT_TRUE(io.Fonts->Build());
    ImFont* font = io.Fonts->Fonts.back();
    for (char32_t c = ui::kFirstDrawnCharacter; c <= ui::kLastDrawnCharacter; ++c) {
      if (c >= 0x7F && c < 0xA0) continue;  // control characters
      EXPECT_NE(font->FindGlyphNoFallback(ImWchar(c)), nullptr) << "U+" << std::hex << unsigned(c);
    }
  }
  ImGui::DestroyContext(context);
}

// The signs the HUD and menus draw: the marker's arrows and triangles, the won level's tick.
TEST(UiFont, TheAtlasHoldsTheSigns) {
  ImGuiContext* context = ImGui::CreateContext();
  {
    UiPainter painter;
    ASSERT_TRUE(painter.has_font());
    ImGuiIO& io = ImGui::GetIO();
    ASSERT_TRUE(io.Fonts->Build());
    ImFont* font = io.Fonts->Fonts.back();
    for (ImWchar c :
         {0x2190, 0x2191, 0x2192, 0x2193, 0x2196, 0x2197, 0x2198, 0x2199, 0x25B2, 0x25BC, 0x2713})
      EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << unsigned(c);
  }
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace skycar::desktop
