#pragma once
// The mouse driver: motion counters in mickeys, the mickey ratio, the cursor position in
// virtual-screen pixels (640x200 in text mode, mousePixelsPerCell a cell), ranges, and the event
// callback that the program installs with a condition mask. The program never shows the mouse
// cursor.
#include <cstdint>

namespace pc {

// Condition mask bits of an event.
namespace mouseev {
inline constexpr std::uint16_t moved = 0x01;
inline constexpr std::uint16_t leftPressed = 0x02;
inline constexpr std::uint16_t leftReleased = 0x04;
inline constexpr std::uint16_t rightPressed = 0x08;
inline constexpr std::uint16_t rightReleased = 0x10;
inline constexpr std::uint16_t middlePressed = 0x20;
inline constexpr std::uint16_t middleReleased = 0x40;
}  // namespace mouseev

// The driver's virtual screen has this many pixels per text cell, across and down.
inline constexpr int mousePixelsPerCell = 8;

enum class MouseButton { left = 0, right = 1, middle = 2 };

// Called by the driver on every event in its mask: condition, buttons, column, row (pixels).
using MouseHandler = void (*)(std::uint16_t condition, std::uint16_t buttons, std::uint16_t col,
                              std::uint16_t row);

class Mouse {
 public:
  explicit Mouse(bool present) : present_(present) {}

  // Driver services.
  // Resets the driver; returns 0xFFFF when a driver is installed (else 0) and the button count.
  std::uint16_t reset(int& buttons);
  void setEventHandler(std::uint16_t mask, MouseHandler handler);
  // Motion since the last call in mickeys; clears the counters.
  void readMotion(std::int16_t& horizontal, std::int16_t& vertical);
  // Mickeys per 8 pixels.
  void setMickeyRatio(int horizontal, int vertical);
  void setHorizontalRange(int minimum, int maximum);
  void setVerticalRange(int minimum, int maximum);
  int x() const { return x_; }
  int y() const { return y_; }
  bool present() const { return present_; }

  // Frontend side: what the hardware reports.
  void addMotionMickeys(int dx, int dy);
  // A host that knows where the pointer is (a terminal cell, a window pixel) reports it here,
  // in virtual-screen pixels: the cursor goes there (kept on the screen, whatever the ranges: a
  // pointer is where the user put it) and the motion counters grow by the distance moved.
  void pointAt(int xPx, int yPx);
  // The same for a pointer found where it rests (a window opened or moved under it): the cursor
  // goes there, but nothing moved, so no event and no motion tell a menu to follow it.
  void restAt(int xPx, int yPx);
  // True while the cursor is the pointer's: from the host's report of where the pointer is
  // until relative motion moves it (a key script may give both).
  bool pointing() const { return pointing_; }
  void press(MouseButton button);
  void release(MouseButton button);

 private:
  void notify(std::uint16_t condition);
  static std::int16_t clamp16(long value);

  bool present_;
  std::uint16_t mask_ = 0;
  MouseHandler handler_ = nullptr;
  std::int16_t motionX_ = 0, motionY_ = 0;
  int ratioX_ = 8, ratioY_ = 16;
  int x_ = 320, y_ = 100;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  long fracX_ = 0, fracY_ = 0;  // mickeys not yet worth a whole pixel
  std::uint16_t buttons_ = 0;
  bool pointing_ = false;
  int pointX_ = 0, pointY_ = 0;  // the pointer as last reported, before keeping it on the screen
};

}  // namespace pc
