#include "pc/mouse.h"

#include <algorithm>

namespace pc {

namespace {
// The mickey ratio counts mickeys per this many pixels (the driver's unit, not a cell's width).
constexpr long ratioPixels = 8;
}  // namespace

std::uint16_t Mouse::reset(int& buttons) {
  buttons = present_ ? 3 : 0;
  if (!present_) return 0;
  mask_ = 0;
  handler_ = nullptr;
  motionX_ = motionY_ = 0;
  ratioX_ = 8;
  ratioY_ = 16;
  minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  // A reset puts the cursor in the middle; a pointer stays where it is.
  x_ = pointing_ ? std::clamp(pointX_, minX_, maxX_) : 320;
  y_ = pointing_ ? std::clamp(pointY_, minY_, maxY_) : 100;
  fracX_ = fracY_ = 0;
  buttons_ = 0;
  return 0xFFFF;
}

void Mouse::setEventHandler(std::uint16_t mask, MouseHandler handler) {
  if (!present_) return;
  mask_ = mask;
  handler_ = handler;
}

void Mouse::readMotion(std::int16_t& horizontal, std::int16_t& vertical) {
  horizontal = motionX_;
  vertical = motionY_;
  motionX_ = motionY_ = 0;
}

void Mouse::setMickeyRatio(int horizontal, int vertical) {
  if (!present_) return;
  ratioX_ = std::max(1, horizontal);
  ratioY_ = std::max(1, vertical);
}

void Mouse::setHorizontalRange(int minimum, int maximum) {
  minX_ = std::min(minimum, maximum);
  maxX_ = std::max(minimum, maximum);
  x_ = std::clamp(x_, minX_, maxX_);
}

void Mouse::setVerticalRange(int minimum, int maximum) {
  minY_ = std::min(minimum, maximum);
  maxY_ = std::max(minimum, maximum);
  y_ = std::clamp(y_, minY_, maxY_);
}

std::int16_t Mouse::clamp16(long value) {
  return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

void Mouse::addMotionMickeys(int dx, int dy) {
  if (!present_ || (dx == 0 && dy == 0)) return;
  motionX_ = clamp16(long{motionX_} + dx);
  motionY_ = clamp16(long{motionY_} + dy);
  pointing_ = false;  // the cursor is the relative motion's again, at the mickey ratio
  fracX_ += dx * ratioPixels;
  fracY_ += dy * ratioPixels;
  x_ = std::clamp(static_cast<int>(x_ + fracX_ / ratioX_), minX_, maxX_);
  y_ = std::clamp(static_cast<int>(y_ + fracY_ / ratioY_), minY_, maxY_);
  fracX_ %= ratioX_;
  fracY_ %= ratioY_;
  notify(mouseev::moved);
}

void Mouse::pointAt(int xPx, int yPx) {
  if (!present_) return;
  const bool moved = !pointing_ || xPx != pointX_ || yPx != pointY_;
  if (pointing_) {
    motionX_ = clamp16(long{motionX_} + long{xPx - pointX_} * ratioX_ / ratioPixels);
    motionY_ = clamp16(long{motionY_} + long{yPx - pointY_} * ratioY_ / ratioPixels);
  }
  pointing_ = true;
  pointX_ = xPx;
  pointY_ = yPx;
  x_ = std::clamp(xPx, 0, 639);
  y_ = std::clamp(yPx, 0, 199);
  if (moved) notify(mouseev::moved);
}

void Mouse::restAt(int xPx, int yPx) {
  if (!present_) return;
  pointing_ = true;
  pointX_ = xPx;
  pointY_ = yPx;
  x_ = std::clamp(xPx, 0, 639);
  y_ = std::clamp(yPx, 0, 199);
}

void Mouse::press(MouseButton button) {
  if (!present_) return;
  int b = static_cast<int>(button);
  buttons_ |= static_cast<std::uint16_t>(1u << b);
  notify(static_cast<std::uint16_t>(mouseev::leftPressed << (2 * b)));
}

void Mouse::release(MouseButton button) {
  if (!present_) return;
  int b = static_cast<int>(button);
  buttons_ &= static_cast<std::uint16_t>(~(1u << b));
  notify(static_cast<std::uint16_t>(mouseev::leftReleased << (2 * b)));
}

void Mouse::notify(std::uint16_t condition) {
  if (handler_ && (mask_ & condition))
    handler_(condition, buttons_, static_cast<std::uint16_t>(x_), static_cast<std::uint16_t>(y_));
}

}  // namespace pc
