#pragma once
// Frames drawn on the outer cells of a rectangle in the current frameAttr.
//
// Styles: 1 single line, 2 double top and bottom with single sides, 3 double line, 4 single top
// and bottom with double sides, 5 plain '+', '-' and '|'; any other value is drawn with that
// value as the character of all six pieces (0x2A draws the frame in asterisks).

#include <cstdint>

namespace qb {

// The CP437 characters of a style: its corners and sides, and the joints where a divider
// (horizontal) meets the left and right sides.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
  std::uint8_t leftJoin, rightJoin;
};
FrameChars frameChars(int style);

// Ends with the cursor on the bottom-right corner.
void drawFrame(int top, int left, int bottom, int right, int style);
// The same in the attribute `attr` (windows draw in their own frame colour).
void drawFrame(int top, int left, int bottom, int right, int style, int attr);

}  // namespace qb
