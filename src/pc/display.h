#pragma once
// Video memory of the emulated adapter: the 80x25 text cells as the BIOS and direct writes see
// them, the graphics framebuffer, the video mode and the hardware cursor.
//
// Text memory is laid out as on the PC: the cell at (row, col) is byte row*160 + col*2
// (character in CP437, then attribute). Graphics memory is kept as one colour index per pixel;
// pc/graphics derives the planar or interleaved views the adapter would show from it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/side_panel.h"

namespace pc {

inline constexpr int textRows = 25;
inline constexpr int textCols = 80;
inline constexpr int textBytes = textRows * textCols * 2;

namespace videomode {
inline constexpr int color80 = 3;
inline constexpr int mono80 = 7;
inline constexpr int cga640x200 = 6;
inline constexpr int ega640x350 = 0x10;
inline constexpr int vga640x480 = 0x12;
}  // namespace videomode

bool isTextMode(int mode);

struct CursorShape {
  std::uint8_t start = 6;  // bit 5 set: the cursor is hidden
  std::uint8_t end = 7;
  bool hidden() const { return (start & 0x20) != 0; }
};

// A text the graphics library wrote, kept for frontends that show texts as characters.
struct GraphicsText {
  enum class Anchor : std::uint8_t { left, centre, right };  // the point of the box x named

  std::string text;                              // CP437
  int left = 0, top = 0, right = 0, bottom = 0;  // the pixels its characters take, inclusive
  std::uint8_t colour = 15;                      // framebuffer index
  Anchor anchor = Anchor::left;
  bool operator==(const GraphicsText&) const = default;
};

struct Framebuffer {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<std::uint8_t> pixels;  // colour index per pixel, row-major
  // The same picture without its horizontal texts, which `texts` holds instead (in drawing
  // order): what lies under each text is kept. A text leaves the list when a bar covers its
  // middle or the screen is cleared.
  std::vector<std::uint8_t> shapes;  // empty when the display keeps none
  std::vector<GraphicsText> texts;
  // Nothing drawn since the mode was set or the screen cleared: clearing it again changes
  // nothing.
  bool blank = true;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * widthPx + x]; }
};

class Display {
 public:
  explicit Display(int textMode, bool keepShapes = true);

  int mode() const { return mode_; }
  // Sets a video mode as the BIOS does: text memory is blanked, a graphics mode gets a cleared
  // framebuffer of its size.
  void setMode(int mode);
  bool keepsShapes() const { return keepShapes_; }

  std::array<std::uint8_t, textBytes>& textMemory() { return text_; }
  const std::array<std::uint8_t, textBytes>& textMemory() const { return text_; }
  Framebuffer& framebuffer() { return frame_; }
  const Framebuffer& framebuffer() const { return frame_; }

  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  void setCursor(int row, int col);
  CursorShape cursorShape() const { return shape_; }
  void setCursorShape(CursorShape shape);

  // True when something visible changed since the last clearChanged().
  bool changed() const { return changed_; }
  void markChanged() {
    changed_ = true;
    ++generation_;
  }
  void clearChanged() { changed_ = false; }
  // Counts changes; equal values mean nothing was drawn in between.
  std::uint64_t generation() const { return generation_; }

  // Lines of text the program offers beside the screen, for a frontend with room to spare
  // around it: not part of the screen, which stays as the PC shows it. Setting a video mode
  // clears them.
  const PanelForms& sidePanel() const { return sidePanel_; }
  void setSidePanel(PanelForms forms);

 private:
  int mode_;
  bool keepShapes_;
  std::array<std::uint8_t, textBytes> text_{};
  Framebuffer frame_;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  CursorShape shape_;
  PanelForms sidePanel_;
  bool changed_ = true;
  std::uint64_t generation_ = 0;
};

}  // namespace pc
