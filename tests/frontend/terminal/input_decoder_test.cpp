#include "frontend/terminal/private/input_decoder.h"

#include <gtest/gtest.h>

#include "pc/keyboard.h"

namespace qb::terminal {
namespace {

using Kind = InputEvent::Kind;
using Action = InputEvent::MouseAction;

InputEvent ch(int c) { return {Kind::character, c}; }
InputEvent ext(int scan) { return {Kind::extended, scan}; }
InputEvent mouse(Action action, pc::MouseButton button, int col, int row) {
  InputEvent e{Kind::mouse};
  e.action = action;
  e.button = button;
  e.col = col;
  e.row = row;
  return e;
}

std::string describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& e : events) {
    s += "{" + std::to_string(static_cast<int>(e.kind)) + "," + std::to_string(e.code);
    if (e.kind == Kind::mouse) {
      s += " " + std::to_string(static_cast<int>(e.action)) + "/" +
           std::to_string(static_cast<int>(e.button)) + "@" + std::to_string(e.col) + "," +
           std::to_string(e.row);
    }
    s += "} ";
  }
  return s;
}

std::vector<InputEvent> decode(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.feed(bytes, out);
  decoder.flush(out);
  return out;
}

TEST(TerminalInputDecoder, KeysOfCommonTerminalsBecomePcKeys) {
  const std::pair<std::string_view, std::vector<InputEvent>> cases[] = {
      {"\x1b[A", {ext(pc::scan::up)}},
      {"\x1bOB", {ext(pc::scan::down)}},  // application cursor mode
      {"\x1b[C\x1b[D", {ext(pc::scan::right), ext(pc::scan::left)}},
      {"\x1b[1;5C", {ext(pc::scan::ctrlRight)}},
      {"\x1b[1;5D", {ext(pc::scan::ctrlLeft)}},
      {"\x1bOd", {ext(pc::scan::ctrlLeft)}},  // rxvt
      {"\x1b[1;2A", {ext(pc::scan::up)}},     // Shift-Up: the arrow itself
      {"\x1b[H", {ext(pc::scan::home)}},
      {"\x1b[1~", {ext(pc::scan::home)}},
      {"\x1b[7~", {ext(pc::scan::home)}},
      {"\x1b[F", {ext(pc::scan::end)}},
      {"\x1b[4~", {ext(pc::scan::end)}},
      {"\x1b[5~\x1b[6~", {ext(pc::scan::pgUp), ext(pc::scan::pgDn)}},
      {"\x1b[2~\x1b[3~", {ext(pc::scan::ins), ext(pc::scan::del)}},
      {"\x1bOP", {ext(59)}},
      {"\x1bOS", {ext(62)}},
      {"\x1b[[A", {ext(59)}},  // Linux console
      {"\x1b[15~", {ext(63)}},
      {"\x1b[17~\x1b[21~", {ext(64), ext(68)}},
      {"\x1b[1;2P", {ext(59)}},
      {"\x1bx", {ext(45)}},  // Alt-X
      {"\x1bQ", {ext(16)}},  // Alt-Shift-Q is Alt-Q
      {"\x1b", {ch(27)}},
      {"\x1b\x1b", {ch(27), ch(27)}},
      {"\r", {ch(13)}},
      {"\n", {ch(13)}},
      {"\x7f", {ch(8)}},
      {"\b", {ch(8)}},
      {"\t", {ch(9)}},
      {"aZ ~", {ch('a'), ch('Z'), ch(' '), ch('~')}},
      {"\x03", {InputEvent{Kind::ctrlBreak}}},
      {"\xc3\xa9", {ch(0x82)}},      // é
      {"\xe2\x96\x91", {ch(0xB0)}},  // ░
      {"\xe2\x82\xac", {}},          // € has no CP437 code
      {"\xff"
       "a",
       {ch('a')}},                                        // not UTF-8
      {"\xc3z\xe2\x96\xc3\xa9", {ch('z'), ch(0x82)}},     // broken sequences skipped
      {"\xe0\x81\x81", {}},                               // overlong 'A' is not 'A'
      {"\x1b[99~\x1b[Z\x1b[I", {}},                       // unknown keys, focus report
      {"\x1b[?1;2c\x1b[6;16;8t\x1b_Gi=31;OK\x1b\\", {}},  // replies to our queries
      {"\x1b[1;5", {}},                                   // cut off at the flush
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(decode(bytes), expected) << "bytes: " << testing::PrintToString(std::string(bytes))
                                       << " got " << describe(decode(bytes));
  }
}

TEST(TerminalInputDecoder, MouseReportsGiveCellsAndButtons) {
  const std::pair<std::string_view, std::vector<InputEvent>> cases[] = {
      {"\x1b[<35;10;5M", {mouse(Action::move, pc::MouseButton::left, 9, 4)}},
      {"\x1b[<0;1;1M\x1b[<0;1;1m",
       {mouse(Action::press, pc::MouseButton::left, 0, 0),
        mouse(Action::release, pc::MouseButton::left, 0, 0)}},
      {"\x1b[<2;3;4M", {mouse(Action::press, pc::MouseButton::right, 2, 3)}},
      {"\x1b[<1;3;4m", {mouse(Action::release, pc::MouseButton::middle, 2, 3)}},
      {"\x1b[<32;7;7M", {mouse(Action::move, pc::MouseButton::left, 6, 6)}},  // dragging
      {"\x1b[<64;7;7M\x1b[<65;7;7M", {}},                                     // the wheel
      {"\x1b[<0;300;200M", {mouse(Action::press, pc::MouseButton::left, 299, 199)}},
      {"\x1b[M !!", {mouse(Action::press, pc::MouseButton::left, 0, 0)}},  // X10
      {"\x1b[M#!!", {mouse(Action::release, pc::MouseButton::left, 0, 0)}},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(decode(bytes), expected) << "bytes: " << testing::PrintToString(std::string(bytes))
                                       << " got " << describe(decode(bytes));
  }
}

TEST(TerminalInputDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  for (std::string_view part : {"\x1b", "[", "1;5", "C", "\xc3", "\xa9", "\x1b[<0;5", ";6M"})
    decoder.feed(part, out);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(out, (std::vector<InputEvent>{ext(pc::scan::ctrlRight), ch(0x82),
                                          mouse(Action::press, pc::MouseButton::left, 4, 5)}));
  out.clear();
  decoder.feed("\x1b", out);
  EXPECT_TRUE(decoder.pending());
  EXPECT_TRUE(out.empty());  // Esc, or the start of a key: time decides
  decoder.flush(out);
  EXPECT_EQ(out, std::vector<InputEvent>{ch(27)});
}

TEST(TerminalInputDecoder, GarbageAndFloodsNeverGrowTheBufferOrStall) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.feed("\x1b[" + std::string(10000, '1'), out);  // a sequence that never ends
  decoder.feed("a", out);
  EXPECT_FALSE(decoder.pending());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), ch('a'));

  out.clear();
  decoder.feed("\x1b_" + std::string(10000, 'x'), out);  // an endless reply string
  decoder.feed("b", out);
  EXPECT_EQ(out, std::vector<InputEvent>{ch('b')});

  out.clear();
  std::string flood;
  for (int i = 0; i < 5000; ++i) flood += "\x1b[<35;" + std::to_string(i % 200 + 1) + ";3M";
  decoder.feed(flood, out);
  EXPECT_EQ(out.size(), 5000u);
  EXPECT_FALSE(decoder.pending());
}

TEST(TerminalInputDecoder, ABrokenSequenceDoesNotSwallowTheKeyAfterIt) {
  EXPECT_EQ(decode("\x1b[1\x01q"), (std::vector<InputEvent>{ch(1), ch('q')}));
  EXPECT_EQ(decode("\xc3q"), std::vector<InputEvent>{ch('q')});
}

}  // namespace
}  // namespace qb::terminal
