/*
 * Draws a box outline by writing four corners and the runs between them, with the characters
 * frameChars picks for the style. The joints in FrameChars are not drawn here.
 */
#include "screen/frames.h"

#include "screen/primitives.h"

namespace qb {

FrameChars frameChars(int style) {
  switch (style) {
    case 1:
      return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4};
    case 2:
      return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3, 0xC6, 0xB5};
    case 3:
      return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xCC, 0xB9};
    case 4:
      return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA, 0xC7, 0xB6};
    case 5:
      return {'+', '+', '+', '+', '-', '|', '+', '+'};
    default: {
      // Only the low byte of the style is kept as the character.
      auto ch = static_cast<std::uint8_t>(style);
      return {ch, ch, ch, ch, ch, ch, ch, ch};
    }
  }
}

void drawFrame(int top, int left, int bottom, int right, int style) {
  drawFrame(top, left, bottom, right, style, frameAttr());
}

void drawFrame(int top, int left, int bottom, int right, int style, int attr) {
  const FrameChars c = frameChars(style);
  setCursor(top, left);
  putCellAdvance(c.topLeft, attr);
  for (int col = left + 1; col < right; ++col) putCellAdvance(c.horizontal, attr);
  putCellAdvance(c.topRight, attr);
  // The two sides are not adjacent cells, so the cursor is set for each; with bottom = top + 1
  // there are none.
  for (int row = top + 1; row < bottom; ++row) {
    setCursor(row, left);
    putCell(c.vertical, attr);
    setCursor(row, right);
    putCell(c.vertical, attr);
  }
  setCursor(bottom, left);
  putCellAdvance(c.bottomLeft, attr);
  for (int col = left + 1; col < right; ++col) putCellAdvance(c.horizontal, attr);
  // Written without advancing, which leaves the cursor on this corner.
  putCell(c.bottomRight, attr);
}

}  // namespace qb
