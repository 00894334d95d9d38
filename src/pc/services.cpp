#include "pc/services.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/machine.h"

namespace pc {

namespace {

Display& display() { return machine().display; }

std::uint8_t* cellAt(int row, int col) { return &display().textMemory()[row * 160 + col * 2]; }

// Ctrl-Break is noticed at the console services, as DOS did.
void checkBreak(Machine& m) {
  if (!m.keyboard.takeCtrlBreak()) return;
  if (m.ctrlBreakHandler) {
    m.ctrlBreakHandler();
    return;
  }
  throw ProgramExit{ProgramExit::Reason::ctrlBreak};
}

void waitForInput(Machine& m, int timeoutMs) {
  if (m.hungUp() && !m.keyboard.hasKey()) throw ProgramExit{ProgramExit::Reason::hangUp};
  m.present();
  if (!m.host().pollInput(m, timeoutMs)) {
    m.setHungUp();
    if (!m.keyboard.hasKey()) throw ProgramExit{ProgramExit::Reason::hangUp};
  }
}

void scroll(int top, int left, int bottom, int right, int lines, std::uint8_t attr, int dir) {
  top = std::clamp(top, 0, textRows - 1);
  bottom = std::clamp(bottom, 0, textRows - 1);
  left = std::clamp(left, 0, textCols - 1);
  right = std::clamp(right, 0, textCols - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  int width = (right - left + 1) * 2;
  for (int i = 0; i < height; ++i) {
    int row = dir > 0 ? top + i : bottom - i;  // destination row
    int from = row + dir * lines;
    if (from >= top && from <= bottom) {
      std::memmove(cellAt(row, left), cellAt(from, left), width);
    } else {
      for (int c = left; c <= right; ++c) {
        cellAt(row, c)[0] = ' ';
        cellAt(row, c)[1] = attr;
      }
    }
  }
  display().markChanged();
}

}  // namespace

int biosVideoMode() { return display().mode(); }
void biosSetVideoMode(int mode) { display().setMode(mode); }

void biosSetCursor(int row, int col) { display().setCursor(row, col); }

void biosGetCursor(int& row, int& col) {
  row = display().cursorRow();
  col = display().cursorCol();
}

void biosSetCursorShape(int startLine, int endLine) {
  display().setCursorShape(
      {static_cast<std::uint8_t>(startLine), static_cast<std::uint8_t>(endLine)});
}

void biosGetCursorShape(int& startLine, int& endLine) {
  startLine = display().cursorShape().start;
  endLine = display().cursorShape().end;
}

void biosWriteCharAttr(std::uint8_t ch, std::uint8_t attr, int count) {
  Display& d = display();
  int row = d.cursorRow(), col = d.cursorCol();
  if (row < 0 || row >= textRows || col < 0) return;
  // As on the PC, cells past the end of a row continue on the next rows.
  int index = row * textCols + col;
  for (int i = 0; i < count && index < textRows * textCols; ++i, ++index) {
    d.textMemory()[index * 2] = ch;
    d.textMemory()[index * 2 + 1] = attr;
  }
  d.markChanged();
}

void biosScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  scroll(top, left, bottom, right, lines, attr, +1);
}

void biosScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  scroll(top, left, bottom, right, lines, attr, -1);
}

std::uint8_t* textVideoMemory() { return display().textMemory().data(); }
void textVideoWritten() { display().markChanged(); }

void offerSidePanel(PanelForms forms) { display().setSidePanel(std::move(forms)); }

int kbhit() {
  Machine& m = machine();
  checkBreak(m);
  if (m.keyboard.hasKey()) return 1;
  if (m.display.generation() == m.idleGeneration) {
    // Asked again with nothing drawn in between: the program is waiting for input and nothing
    // but input can change what it does next, so show the screen and sleep until it comes.
    waitForInput(m, untilInput);
  } else {
    // Busy (drawing, computing between polls): only look, and show the screen now and then.
    if (m.hungUp() && !m.keyboard.hasKey()) throw ProgramExit{ProgramExit::Reason::hangUp};
    m.presentThrottled();
    if (!m.host().pollInput(m, 0)) m.setHungUp();
  }
  checkBreak(m);
  if (m.keyboard.hasKey()) return 1;
  m.idleGeneration = m.display.generation();
  return 0;
}

int getch() {
  Machine& m = machine();
  for (;;) {
    checkBreak(m);
    if (m.keyboard.hasKey()) {
      // What the key sets off is new work: its first look for input only looks.
      m.idleGeneration = ~std::uint64_t{0};
      return m.keyboard.pop();
    }
    waitForInput(m, untilInput);
  }
}

void ctrlbrk(std::function<void()> handler) { machine().ctrlBreakHandler = std::move(handler); }

void tone(int frequencyHz, int durationMs) {
  Machine& m = machine();
  m.present();
  m.host().tone(frequencyHz, durationMs);
}

void delay(int ms) {
  Machine& m = machine();
  m.present();
  m.host().sleepMs(ms);
}

std::int64_t currentTime() {
  Machine& m = machine();
  return m.host().now() + m.clockOffsetSeconds;
}

}  // namespace pc
