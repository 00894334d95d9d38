// The key-script language: what each piece of text stands for, and where a bad one is reported.
#include "frontend/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pc/keyboard.h"

namespace qb::headless {
namespace {

// The tokens written back in a short form: c65 a character, e72 an extended key, b0 a button,
// m1,-2 a motion, @3,4 a pointer cell, s:name a snapshot, ^C Ctrl-Break.
std::string describe(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case Token::Kind::character:
        out += "c" + std::to_string(t.code);
        break;
      case Token::Kind::extended:
        out += "e" + std::to_string(t.code);
        break;
      case Token::Kind::ctrlBreak:
        out += "^C";
        break;
      case Token::Kind::mouseMove:
        out += "m" + std::to_string(t.dx) + "," + std::to_string(t.dy);
        break;
      case Token::Kind::mouseAt:
        out += "@" + std::to_string(t.dx) + "," + std::to_string(t.dy);
        break;
      case Token::Kind::mouseButton:
        out += "b" + std::to_string(t.code);
        break;
      case Token::Kind::snap:
        out += "s:" + t.name;
        break;
    }
  }
  return out;
}

std::string parse(std::string_view script) {
  std::string error;
  auto tokens = parseKeyScript(script, error);
  return tokens ? describe(*tokens) : "error " + error;
}

TEST(KeyScript, TextAndNamedTokens) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"Ab", "c65 c98"},
      {"a\r\nb\n", "c97 c98"},  // line ends are ignored
      {"\t", "c9"},
      {"<lt><Enter><Esc>", "c60 c13 c27"},
      {"<Up><F10><Alt-Q>", "e72 e68 e16"},
      {"<Ctrl-Break><MouseRight>", "^C b1"},
      {"<MouseMove -3 40><MouseAt 79 24>", "m-3,40 @79,24"},
      {"<Snap menu.1>", "s:menu.1"},
      {"\xC3\xA9\xE2\x96\x91", "c130 c176"},  // é ░ in code page 437
      {">", "c62"},
  };
  for (const auto& [script, expected] : cases) EXPECT_EQ(parse(script), expected) << script;
}

TEST(KeyScript, ErrorsNameLineAndColumn) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"ab\ncd<Enter", "error 2:3: unterminated '<'; write <lt> for a literal '<'"},
      {"<Enter\n>", "error 1:1: unterminated '<'; write <lt> for a literal '<'"},
      {"x<>", "error 1:2: empty <>"},
      {"<Nope>", "error 1:1: unknown key <Nope>"},
      {"<MouseAt 80 0>", "error 1:1: expected <MouseAt COL ROW> with a column 0-79 and a row 0-24"},
      {"<MouseMove 1>", "error 1:1: expected <MouseMove DX DY> with two integers"},
      {"<MouseMove 1 40000>", "error 1:1: expected <MouseMove DX DY> with two integers"},
      {"<Snap ../x>", "error 1:1: expected <Snap NAME>, NAME of letters, digits, '_', '-' and '.'"},
      {"ok\xE2\x82\xAC", "error 1:3: character not in code page 437"},  // €
      {"a\n\xC3", "error 2:1: not UTF-8 text"},                         // cut short
      {"\xC3z", "error 1:1: not UTF-8 text"},
      {"\xC0\xAF", "error 1:1: not UTF-8 text"},      // overlong '/'
      {"\xED\xA0\x80", "error 1:1: not UTF-8 text"},  // a surrogate
  };
  for (const auto& [script, expected] : cases)
    EXPECT_EQ(parse(script), expected) << testing::PrintToString(std::string(script));
}

}  // namespace
}  // namespace qb::headless
