#include "pc/display.h"

#include <utility>

namespace pc {

bool isTextMode(int mode) { return mode <= 3 || mode == videomode::mono80; }

Display::Display(int textMode, bool keepShapes) : mode_(textMode), keepShapes_(keepShapes) {
  setMode(textMode);
}

void Display::setMode(int mode) {
  mode_ = mode;
  for (int i = 0; i < textBytes; i += 2) {
    text_[i] = ' ';
    text_[i + 1] = 0x07;
  }
  int height = 0;
  switch (mode) {
    case videomode::cga640x200:
      height = 200;
      break;
    case videomode::ega640x350:
      height = 350;
      break;
    case 0x0F:
      height = 350;
      break;
    case 0x11:
      height = 480;
      break;
    case videomode::vga640x480:
      height = 480;
      break;
    default:
      break;
  }
  frame_.widthPx = height ? 640 : 0;
  frame_.heightPx = height;
  frame_.pixels.assign(static_cast<std::size_t>(frame_.widthPx) * height, 0);
  frame_.shapes.assign(keepShapes_ ? frame_.pixels.size() : 0, 0);
  frame_.blank = true;
  frame_.texts.clear();
  sidePanel_.clear();
  cursorRow_ = 0;
  cursorCol_ = 0;
  shape_ = mode == videomode::mono80 ? CursorShape{12, 13} : CursorShape{6, 7};
  markChanged();
}

void Display::setSidePanel(PanelForms forms) {
  if (forms == sidePanel_) return;
  sidePanel_ = std::move(forms);
  markChanged();
}

void Display::setCursor(int row, int col) {
  if (row == cursorRow_ && col == cursorCol_) return;
  cursorRow_ = row;
  cursorCol_ = col;
  markChanged();
}

void Display::setCursorShape(CursorShape shape) {
  if (shape.start == shape_.start && shape.end == shape_.end) return;
  shape_ = shape;
  markChanged();
}

}  // namespace pc
