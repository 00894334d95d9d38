#pragma once
// The PC services the program calls, with the names and effects of the BIOS video services,
// the DOS console, the speaker and the timer. Each acts on machine().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/side_panel.h"

namespace pc {

// BIOS video services (interrupt 10h, page 0).
int biosVideoMode();                                  // 0Fh
void biosSetVideoMode(int mode);                      // 00h
void biosSetCursor(int row, int col);                 // 02h; a row beyond 24 hides it
void biosGetCursor(int& row, int& col);               // 03h
void biosSetCursorShape(int startLine, int endLine);  // 01h
void biosGetCursorShape(int& startLine, int& endLine);
// 09h: `count` cells of ch/attr from the cursor along the row; the cursor stays.
void biosWriteCharAttr(std::uint8_t ch, std::uint8_t attr, int count);
// 06h (up) / 07h (down): scrolls the rectangle by `lines`, 0 blanks it; new lines get attr.
void biosScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
void biosScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
// Direct access to text video memory: byte row*160 + col*2 is the character, +1 its attribute.
std::uint8_t* textVideoMemory();
// Tells the display that text memory was written directly.
void textVideoWritten();

// DOS console input (interrupt 21h services 0Bh and 07h).
// Non-zero when a key is waiting. Presents the screen and lets the host wait a little for
// input when none is pending, so that a polling loop does not spin a core.
int kbhit();
// The next key byte, waiting for one; an extended key gives 0, then its scan code.
int getch();
// Installs the Ctrl-Break hook; an empty function removes it.
void ctrlbrk(std::function<void()> handler);

// Not of the PC: lines of text offered beside the screen, for a frontend with room to spare
// (Display::sidePanel), in one or more forms, the fullest first; none offer nothing. A new
// video mode takes them away.
void offerSidePanel(PanelForms forms);

// Speaker and timer.
void tone(int frequencyHz, int durationMs);
void delay(int ms);

// The clock: seconds since 1970-01-01 00:00 UTC.
std::int64_t currentTime();

}  // namespace pc
