#pragma once
// Overlapping text windows on the 80 x 25 screen.
//
// Each open window keeps, in its own buffer, the screen cells it covers. The windows form a
// stack: raising a window peels the ones above it off the screen (each takes its own image back
// into its buffer and puts the covered cells back), lifts it out and lays the others down
// again, so that any window can be written to, raised or closed in any order while the screen
// shows the right overlap. Nothing is ever redrawn: cells are only exchanged between the screen
// and the windows' buffers.
//
// A handle is a slot number 0..24. Row and column arguments are relative to the inner area
// (0, 0 is the first cell inside the frame). Every operation that addresses a window first
// raises it. A window takes the current colours (screen/primitives.h) when it opens and uses
// them for its interior, text, frame and titles. Handles that name no open window are refused.
#include <string_view>

#include "screen/primitives.h"  // for ScrollDirection

namespace qb {

inline constexpr int maxWindows = 25;

enum class TitlePosition { center = 0, left = 1, right = 2 };

// Opens a window on the outer edges given (frame included; it must lie on the screen) with a
// frame of `style` (screen/frames.h), 0 for none; blanks it in textAttr and moves the cursor to
// its (0, 0). Returns the handle, or -1 when all 25 slots are taken or the edges are invalid.
int openWindow(int top, int left, int bottom, int right, int style);
// openWindow with a drop shadow: the cells one column pair to the right and one row below keep
// their characters and turn light grey on black. Parts of a shadow beyond the screen are left
// out.
int openShadowWindow(int top, int left, int bottom, int right, int style);
// Puts back what the window covered. 0, or -1 when no such window is open.
int closeWindow(int h);
// Puts back the cells under the shadow, then closeWindow.
void closeShadowWindow(int h);
// 1 when the window is on top afterwards, -1 when no such window is open.
int raiseWindow(int h);
// The handle of the window on top, -1 when none is open.
int topWindow();

// Sets the window's cursor, clamped onto its inner area, and moves the hardware cursor there.
void windowGoto(int h, int row, int col);
// Writes text at the window's cursor in its text colour: wraps at the right edge, scrolls at
// the bottom of the scroll region; tab moves 8 columns (or to column 0 near the edge), CR goes
// to column 0, LF to the next line, FF clears the window. 0, or -1 for a refused handle.
int windowPrint(int h, std::string_view text);
void windowGotoPrint(int h, int row, int col, std::string_view text);
// Scrolls the inner scroll region; 0 lines blanks it.
void windowScroll(int h, ScrollDirection direction, int lines);
// Blanks the scroll region and puts the cursor at its first row, column 0.
void windowClear(int h);
// Text over the top or bottom frame row in the frame colour; the hardware cursor is then parked
// off the screen. Nothing on a window without a frame.
void windowTopTitle(int h, std::string_view text, TitlePosition position);
void windowBottomTitle(int h, std::string_view text, TitlePosition position);
// A horizontal line across the window at an inner row, joined to the frame. Nothing on a
// window without a frame.
void windowDivider(int h, int row);
// Redraws the frame in another style, which also wipes titles. 1, or -1 when no such window is
// open or it has no frame.
int windowSetFrame(int h, int style);
// The inner (row, col) of the window at a screen cell; false when the cell lies outside the
// window's inner area (or no such window is open). The window is not raised.
bool windowCellAt(int h, int screenRow, int screenCol, int& row, int& col);
// The last inner row and column (-1 for a refused handle).
int windowLastRow(int h);
int windowLastCol(int h);

}  // namespace qb
