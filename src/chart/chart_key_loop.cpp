// The chart's key loop: the XOR time cursor moved by arrows and mouse, P to print, T for the
// legend.
#include <algorithm>
#include <cstdint>

#include "chart/chart_time.h"
#include "chart/private/chart_screen.h"
#include "chart/private/chart_text.h"
#include "pc/dos_time.h"
#include "pc/graphics/graphics.h"
#include "pc/keyboard.h"
#include "pc/services.h"
#include "screen/mouse_setup.h"  // for mouseEventRecord, mouseReadMotion, mousePointing
#include "screen/primitives.h"   // for beep

namespace qb {

using namespace pc::bgi;

// The vertical time cursor, drawn in XOR so that drawing it again at a column removes it. It
// starts hidden at the last column.
class ChartScreen::TimeCursor {
 public:
  explicit TimeCursor(ChartScreen& chart) : c_(chart) {}

  // Moves it to a column, held inside the chart: nothing moves off its edge and is lost.
  void moveTo(int column) {
    column = std::clamp(column, 1, lastColumn);
    if (!drawn_ || column != column_) moveBy(column - column_);
  }
  void moveBy(int n) {
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    if (drawn_) drawAt(column_);
    column_ += n;
    drawAt(column_);
    drawn_ = true;
    c_.clearTimeDisplay();
    if (column_ > 0 && column_ < lastColumn) {
      const ColumnTime& t = c_.columnTimes_[column_];
      text(c_.maxx_ - chartX.timeCentreFromRight, chartX.timeTop, clockText(t.hour, t.minute));
    }
  }
  int column() const { return column_; }

 private:
  void drawAt(int column) { line(column, c_.l_.baseline, column, c_.l_.axisLineY); }

  ChartScreen& c_;
  int column_ = lastColumn;
  bool drawn_ = false;
};

ChartScreen::LoopEnd ChartScreen::runKeyLoop(const PrintCommand& print) {
  TimeCursor cursor(*this);
  setwritemode(XOR_PUT);
  setcolor(WHITE);
  int h = 0, v = 0;
  mouseReadMotion(h, v);  // motion from before the chart does not count
  for (;;) {
    std::uint16_t& event = mouseEventRecord().mouseEvent;
    if (event == pc::mouseev::moved) {
      mouseReadMotion(h, v);
      // A pointer puts the cursor on the column under it (the chart's columns are the
      // driver's pixels); a relative mouse moves it a column a mickey.
      cursor.moveTo(mousePointing() ? mouseEventRecord().col : cursor.column() + h);
      event = 0;
    } else if (event != 0) {
      return LoopEnd::leave;  // a button was released
    }
    if (!pc::kbhit()) continue;
    int key = pc::getch();
    if (key == 0) {
      int n = 0, column = cursor.column();
      switch (pc::getch()) {
        case pc::scan::left:
          n = column > 1 ? -1 : 0;
          break;
        case pc::scan::right:
          n = column < lastColumn ? 1 : 0;
          break;
        case pc::scan::ctrlLeft:
          n = column > 11 ? -10 : 0;
          break;
        case pc::scan::ctrlRight:
          n = column < lastColumn - 10 ? 10 : 0;
          break;
        default:
          return LoopEnd::leave;
      }
      if (n != 0) cursor.moveBy(n);
      continue;
    }
    if (key == 'P' || key == 'p') {
      if (!print) {
        beep();
      } else if (!print(status_)) {
        return LoopEnd::leave;
      }
      continue;
    }
    if (key == 'T' || key == 't') return LoopEnd::redraw;
    return LoopEnd::leave;
  }
}

}  // namespace qb
