#include "print/printer_models.h"

#include <cassert>

namespace qb {

namespace {

// Models that share every parameter and template form one family.
struct Family {
  std::uint8_t colourPasses, reverseBits, shift, orMask, addValue, doubledByte;
  std::uint8_t bitsPerByte, pinsPerPass;
  std::uint16_t horizontalDpi, verticalDpi;
  std::array<const char*, templateCount> templates;  // T0 .. T8
};

// Template bytes are written as adjacent literals, so that a hex escape never swallows the
// character after it.
#define ESC "\x1B"
#define END "\xFF"

// colour passes, reverse, shift, or, add, twice, bits/byte, pins/pass, dpi across, dpi down,
// then T0 .. T8; the comment names the members by index.
// clang-format off
constexpr Family families[] = {
    // 0
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 84, 84,
     {END, END, END, END, ESC "K<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 1, 14, 16, 21
    {2, 1, 0, 0x00, 0x00, 0x00, 8, 8, 80, 72,
     {END, END, ESC "T14" END, ESC "T18" END, ESC "N" ESC "S<C4>" END, "\x0D" "\x0A" END,
      "\x0C" END, END, END}},
    // 2, 3, 6
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 120,
     {END, END, END, END, ESC "*L<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 4, 5
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 72,
     {END, END, END, END, ESC "L<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 7, 8
    {2, 0, 0, 0x40, 0x00, 0x00, 6, 6, 72, 72,
     {END, END, ESC "G" END, ESC "P" END, END, END, "\x0C" END, END, END}},
    // 9
    {2, 0, 0, 0x40, 0x00, 0x00, 6, 6, 72, 72,
     {END, END, ESC "L" END, ESC "M" END, END, END, "\x0C" END, END, END}},
    // 10
    {2, 1, 0, 0x00, 0x00, 0x00, 8, 8, 72, 72,
     {END, END, END, END, ESC "n" ESC "T16" "\x0D" "\x0A" ESC "G<C4>" END, END, "\x0C" END, END,
      END}},
    // 11, 37, 38, 55, 59, 69, 70, 71, 72, 73, 78, 84, 90, 95, 113
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {ESC "*t<R>R" END, END, ESC "*r1A" END, ESC "*rB" END, ESC "*b<W>W" END, END, "\x0C" END,
      ESC "*p<X>x<Y>Y" END, ESC "E" END}},
    // 12, 13
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 72, 60,
     {END, END, END, END, ESC "K<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 15
    {2, 1, 0, 0x00, 0x00, 0x00, 8, 8, 80, 72,
     {END, END, ESC "T16" ESC "[" END, ESC "T18" ESC "]" END, ESC "N" ESC "S<C4>" END,
      "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 17
    {2, 1, 0, 0x00, 0x00, 0x00, 8, 8, 72, 72,
     {END, END, END, END, ESC "%" "\x01" ESC "G<C4>" END, ESC "\x00" END, "\x0C" END, END, END}},
    // 18
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 216,
     {END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, END}},
    // 19
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 60, 60,
     {END, END, END, END, ESC "*" "\x00" "<CL>" END, END, "\x0C" END, END, END}},
    // 20
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {END, END, END, END, ESC ">" "\x0D" "\x0A" ESC ";<C4>" END, ESC "<" END, END, END, END}},
    // 22
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {ESC "@" "\x0D" END, ESC "@" "\x0D" END, ESC "3" "\x18" END, ESC "3$" END, ESC "*'<CL>" END,
      "\x0D" "\x0A" END, "\x0C" END,
      "12:" ESC ":" ESC "X<XC>" "\x00" "||15:" ESC "A" "\x04" "<YF>" END, END}},
    // 23
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {END, END, END, END, END, END, "\x0C" END, END, ESC "c" END}},
    // 24
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {END, END, END, END, ESC "[<W>;<W>;<R>.r" END, END, "\x0C" END, ESC "[<X>`" ESC "[<Y>d" END,
      ESC "c" END}},
    // 25, 74
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {END, END, ESC "3" "\x18" END, ESC "3$" END, ESC "K<CL>" END, "\x0D" "\x0A" END, END, END,
      END}},
    // 26
    {2, 1, 0, 0x00, 0x20, 0x00, 6, 6, 72, 72,
     {END, END, END, END, ESC "%0" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 27
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 72, 72,
     {ESC "~5" "\x01" END, END, END, END, ESC "*" "\x05" "<CL>" END, END, "\x0C" END, END, END}},
    // 28, 29
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 72, 60,
     {END, END, END, END, ESC "K<CL>" END, "\x0A" "\x0D" END, "\x0C" END, END, ESC "@" END}},
    // 30
    {2, 0, 0, 0x00, 0x00, 0x00, 6, 24, 180, 180,
     {ESC "\x0D" "P" ESC "\x0B" "\x09" ESC "\x09" "\x0C" END, ESC "\x0D" "P" END,
      ESC "\x1E" "\x07" END, "\x0D" "\x0A" END, ESC ";<C4>" END,
      "\x0D" "\x0A" ESC "\x09" "\x0C" END, "\x0C" END, END, END}},
    // 31
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 144,
     {ESC "@" END, END, "\x0D" "\x0A" END, END, ESC "Y<CL>" END, "\x0D" "\x0A" END, "\x0C" END,
      END, ESC "@" END}},
    // 32
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 75, 75,
     {END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, "@MA <X>;@VMA <Y>;" END,
      "@RESET;" END}},
    // 33, 34, 35
    {2, 1, 0, 0x00, 0x3F, 0x00, 6, 6, 144, 72,
     {END, END, ESC "P1q" END, ESC "\\-" END, END, END, END, END, END}},
    // 36
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 72, 72,
     {END, END, ESC "3" "\x0E" END, ESC "2" END, ESC "L<CL>" END, "\x0D" "\x0A" END, END, END,
      END}},
    // 39
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 80, 96,
     {ESC "6" END, END, END, END, ESC "*" "\x00" "<CL>" END, END, "\x0C" END, END, ESC "@" END}},
    // 40
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "@" END, END, END, END, ESC "*" "\x00" "<CL>" END, END, "\x0C" END, END, ESC "@" END}},
    // 41, 42, 43, 93, 94, 108
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "@" END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, ESC "@" END}},
    // 44
    {8, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {ESC "@" "\x0D" END, ESC "@" "\x0D" END, ESC "3" "\x18" END, ESC "3$" END, ESC "*'<CL>" END,
      "\x0D" "\x0A" END, "\x0C" END, "15:" ESC "g" ESC "l<XC>||15:" ESC "A" "\x04" "<YF>" END,
      END}},
    // 45
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {ESC "@" "\x0D" END, ESC "@" "\x0D" END, ESC "3" "\x18" END, ESC "3$" END, ESC "*'<CL>" END,
      "\x0D" "\x0A" END, "\x0C" END, "15:" ESC "g" ESC "l<XC>||15:" ESC "A" "\x04" "<YF>" END,
      END}},
    // 46, 103, 104, 105, 109
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {END, END, ESC "A" "\x08" END, ESC "2" END, ESC "K<CL>" END, "\x0D" "\x0A" END, "\x0C" END,
      END, ESC "@" END}},
    // 47
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "@" END, END, "\x0D" "\x0A" END, END, ESC "K<CL>" END, "\x0D" END, "\x0C" END, END,
      ESC "@" END}},
    // 48
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "@" END, END, "\x0D" "\x0A" END, END, ESC "K<CL>" END, END, "\x0C" END, END,
      ESC "@" END}},
    // 49, 50, 51
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 90, 180,
     {END, END, END, END, ESC "*&<CL>" END, END, "\x0C" END, END, END}},
    // 52
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 72,
     {ESC "@" END, END, ESC "A" "\x08" END, ESC "2" END, ESC "L<CL>" END, "\x0D" "\x0A" END,
      "\x0C" END, "160:" ESC "$<X>||12:" ESC "A" "\x06" END, ESC "@" END}},
    // 53, 54
    {2, 1, 0, 0x40, 0x00, 0x00, 6, 6, 72, 72,
     {END, END, ESC "[1q" END, ESC "[0q" END, ESC "P" END, "\x0A" ESC "\\" END, END, END, END}},
    // 56
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 150, 150,
     {ESC "*t<R>R" END, END, ESC "*r1A" END, ESC "*rB" END, ESC "*b<W>W" END, END, "\x0C" END,
      "300:" ESC "*p<X>x||300:" ESC "*p<Y>Y" END, ESC "E" END}},
    // 57
    {16, 0, 0, 0x00, 0x00, 0x00, 8, 1, 180, 180,
     {ESC "*t<R>R" ESC "*r<U1>U<T>" END, END, ESC "*r1A" END, ESC "*rB" END, ESC "*b<W><S>" END,
      END, "\x0C" END, "720:" ESC "&a<X>h||720:<Y>V" END, ESC "E" END}},
    // 58
    {16, 0, 0, 0x00, 0x00, 0x00, 8, 1, 180, 180,
     {ESC "*t<R>R" ESC "*v18W<Z><T>" END, END, ESC "*r1A" END, ESC "*rB" END, ESC "*b<W><S>" END,
      END, "\x0C" END, "720:" ESC "&a<X>h||720:<Y>V" END, ESC "E" END}},
    // 60
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {ESC "*r640S" END, END, ESC "*rA" END, ESC "*rB" END, ESC "*b<W>W" END, END, "\x0C" END,
      END, ESC "E" END}},
    // 61
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 72,
     {END, END, ESC "A" "\x08" END, ESC "2" END, ESC "L<CL>" END, "\x0D" "\x0A" END, "\x0C" END,
      END, END}},
    // 62
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {END, END, ESC "3" "\x18" END, ESC "3$" END, ESC "*'<CL>" END, "\x0D" "\x0A" END,
      "\x0C" END, "10:<XC>||8:" ESC "A" "\x08" END, END}},
    // 63
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {ESC "6" ESC "8" END, END, END, END, ESC "n" "\x02" ESC "K<CL>" END, END, "\x0C" END, END,
      END}},
    // 64, 65, 66, 67
    {2, 1, 0, 0x00, 0x00, 0x03, 7, 7, 84, 84,
     {END, END, END, END, "\x03" END, "\x03" "\x0E" "\x03" "\x02" END, "\x0C" END, END,
      "\x02" END}},
    // 68
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {ESC "/" ESC "Q" END, "\x0E" "\x0D" "P" END, END, END, ESC "*0<CL>" END, END, "\x0C" END,
      END, END}},
    // 75, 96
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, END}},
    // 76, 77
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {"\x1C" "@" "\x1C" "I" "\x01" END, "\x1C" "@" END, "\x0D" "\x0A" END, END,
      ESC "*" "\x00" "<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, "\x1C" "@" END}},
    // 79, 80
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "6" END, ESC "@" END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, ESC "@" END}},
    // 81
    {2, 1, 0, 0x00, 0x00, 0x03, 7, 7, 60, 144,
     {END, END, ESC "A" "\x03" END, END, "\x03" END, "\x03" "\x0E" "\x03" "\x02" END, "\x0C" END,
      END, END}},
    // 82
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 144,
     {ESC "6" "\x18" END, "\x18" END, "\x0D" "\x0A" END, END, ESC "K<CL>" END, "\x0D" "\x0A" END,
      "\x0C" END, END, "\x18" END}},
    // 83
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {END, END, END, END, ESC "*" "\x00" "<CL>" END, END, "\x0C" END, END, END}},
    // 86, 89
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 144,
     {END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, END}},
    // 85, 87, 88 (85 had a graphics-on command of its own that named no format, so it could
    // never print; it prints as its siblings do)
    {2, 1, 0, 0x00, 0x00, 0x03, 7, 7, 72, 72,
     {END, END, END, END, "\x1C" "\x03" END, "\x03" "\x0E" "\x03" "\x02" END, "\x0C" END, END,
      END}},
    // 91
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 120, 72,
     {ESC "@" "\x0D" END, END, ESC "A" "\x08" END, ESC "2" END, ESC "L<CL>" END,
      "\x0D" "\x0A" END, "\x0C" END, "15:" ESC "g" ESC "l<XC>||12:" ESC "A" "\x06" "<YF>" END,
      ESC "@" END}},
    // 92
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {END, END, END, END, ESC "*" "\x00" "<CL>" END, END, END, END, END}},
    // 97
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {ESC "[5;1r" ESC "*t<R>R" END, ESC "[1;1r" END, ESC "*r1A" END, ESC "*rB" END,
      ESC "*b<W>W" END, END, "\x0C" END, ESC "*p<X>x<Y>Y" END, ESC "E" END}},
    // 98
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 75, 75,
     {ESC "*S22*" END, END, ESC "*r1*" END, ESC "*E" END, ESC "*b<W>*" END, END, "\x0C" END,
      ESC "*H<X>*" ESC "*V<Y>*" END, END}},
    // 99
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {ESC "\x12" "Q3 " END, ESC "\x1F" "\x0D" ESC "\x1E" "\x09" END,
      ESC "\x12" " -14 " ESC "\x12" "\x0A" "-57 " END,
      ESC "\x12" " +14 " ESC "\x12" "\x0A" "+57 " END,
      ESC "\x12" "\x0A" "+3 " ESC "\x12" "G3,<C>,1,3,1,,@" END, END, "\x0C" END,
      ESC "\x12" "H<X> " ESC "\x12" "V<Y> " END, END}},
    // 100
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 300, 300,
     {ESC "\x12" "Q3 " END, ESC "\x1F" "\x0D" ESC "\x1E" "\x09" END,
      ESC "\x12" " -14 " ESC "\x12" "\x0A" "-57 " END,
      ESC "\x12" " +14 " ESC "\x12" "\x0A" "+57 " END,
      ESC "\x12" "\x0A" "+1 " ESC "\x12" "G3,<C>,1,1,1,,@" END, END, "\x0C" END,
      ESC "\x12" "H<X> " ESC "\x12" "V<Y> " END, END}},
    // 101
    {2, 1, 0, 0x00, 0x80, 0x00, 7, 7, 60, 60,
     {END, END, END, END, "\x08" END, "\x0F" "\x0A" "\x0D" END, "\x0C" END, END, END}},
    // 102
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 60,
     {ESC "@" END, END, END, END, ESC "K<CL>" END, "\x0D" "\x0A" END, END, END, END}},
    // 106
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 60, 180,
     {ESC "@" END, END, ESC "x" "\x01" END, ESC "x" "\x00" END, ESC "* <CL>" END, END,
      "\x0C" END, END, ESC "@" END}},
    // 107
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "@" END, END, END, END, ESC "* <CL>" END, END, "\x0C" END, END, ESC "@" END}},
    // 110
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {ESC "Q" END, END, END, END, ESC "K<CL>" END, END, "\x0C" END, END, ESC "Q" END}},
    // 111, 112
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 72, 144,
     {END, END, END, END, ESC "n<CL>" END, END, END, END, END}},
    // 114
    {2, 1, 1, 0x80, 0x00, 0x00, 7, 7, 60, 72,
     {END, END, END, END, "\x12" END, "\x1E" END, END, END, END}},
    // 115
    {2, 1, 0, 0x00, 0x00, 0x00, 8, 16, 120, 144,
     {END, END, "\x0D" "\x0A" END, END, ESC "I<CH>" END, "\x0D" "\x0A" END, END, END, END}},
    // 116, 117
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 8, 60, 72,
     {END, END, END, END, ESC "K<CL>" END, "\x0D" "\x0A" END, "\x0C" END, END, END}},
    // 118
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 24, 180, 180,
     {"\x14" ESC "\x15" ESC ":" END, END, END, END, ESC "I<CH>" END, END, "\x0C" END, END, END}},
    // 119
    {2, 0, 0, 0x00, 0x00, 0x00, 6, 24, 180, 180,
     {END, END, ESC "L07" END, ESC "L08" END, ESC ";<C4>" END, "\x0D" "\x0A" END, "\x0C" END,
      END, ESC "\x1A" "I" END}},
    // 120
    {2, 0, 0, 0x00, 0x00, 0x00, 6, 8, 180, 180,
     {END, END, ESC "L02" END, ESC "L08" END, ESC ";<C4>" END, "\x0D" "\x0A" END, "\x0C" END,
      END, ESC "\x1A" "I" END}},
    // 121, 122
    {2, 0, 0, 0x00, 0x00, 0x00, 6, 24, 180, 180,
     {END, END, END, END, ESC ">" ESC ";<C4>" END, ESC "<<C>" END, "\x0C" END, END, END}},
    // 123
    {2, 0, 0, 0x00, 0x00, 0x00, 8, 1, 100, 100,
     {END, END, ESC "*r1A" END, ESC "*rB" END, ESC "*b<W>W" END, END, "\x0C" END,
      ESC "*z<X>,<Y>Z" END, END}},
};

#undef ESC
#undef END

struct ModelEntry {
  const char* name;
  int family;  // index into families
};

constexpr ModelEntry entries[printerModelCount] = {
    {"AMT Office Printer", 0},
    {"ATT 475", 1},
    {"Alps ALQ200", 2},
    {"Alps ALQ300", 2},
    {"Alps P2000", 3},
    {"Alps P2100", 3},
    {"Alps P2400C", 2},
    {"Anadex DP-6500", 4},
    {"Anadex DP-9000 Series", 4},
    {"Anadex WP-6000", 5},
    {"Apple Imagewriter II", 6},
    {"Brother HL-8", 7},
    {"Brother M-1009", 8},
    {"Brother M-1109", 8},
    {"C. Itoh 1550", 1},
    {"C. Itoh 8510 Prowriter", 9},
    {"C. Itoh 8600", 1},
    {"C. Itoh C-310 CP", 10},
    {"C. Itoh C-310 EP/CXP", 11},
    {"C. Itoh C-715F", 12},
    {"C. Itoh C-815", 13},
    {"C. Itoh Prowriter II", 1},
    {"Canon BJ 10-e Bubble Jet", 14},
    {"Canon LBP-8 A1/A2", 15},
    {"Canon LBP-8II/8IIT", 16},
    {"Canon PW-1156A", 17},
    {"Centronix - Most Models", 18},
    {"Citizen 120D", 19},
    {"Citizen MSP-10/15", 20},
    {"Citizen MSP-20/25", 20},
    {"Citizen Tribute 224", 21},
    {"Commodore MPS 1250", 22},
    {"Cordata LP300/300X", 23},
    {"DEC LA100", 24},
    {"DEC LA50", 24},
    {"DECwriter IV", 24},
    {"Dataproducts 8052C", 25},
    {"Dataproducts LZR-1230", 7},
    {"Destiny Laseract I", 7},
    {"Diconix 150", 26},
    {"Epson EX-800", 27},
    {"Epson FX-100", 28},
    {"Epson FX-286e", 28},
    {"Epson FX-80", 28},
    {"Epson LQ Series - Color", 29},
    {"Epson LQ Series 24-pin", 30},
    {"Epson MX-80", 31},
    {"Fortis/Dynax DM1310", 32},
    {"Fortis/Dynax DM2015", 33},
    {"Fujitsu DL-2400C", 34},
    {"Fujitsu DL-2600", 34},
    {"Fujitsu DL-3400", 34},
    {"Fujitsu DX-2200 Series", 35},
    {"Genicom 3180/3184", 36},
    {"Genicom 3304/3404", 36},
    {"HP DeskJet", 7},
    {"HP LaserJet", 37},
    {"HP PaintJet", 38},
    {"HP PaintJet XL", 39},
    {"HP QuietJet Plus", 7},
    {"HP ThinkJet", 40},
    {"IBM PC Graphics Printer", 41},
    {"IBM Proprinter", 42},
    {"IBM Quietwriter II/III", 43},
    {"IDS IDS-480", 44},
    {"IDS IDS-560", 44},
    {"IDS P132", 44},
    {"IDS P80", 44},
    {"JDL-850", 45},
    {"Kyocera F-1000/F-1010", 7},
    {"Kyocera F-2010", 7},
    {"Kyocera F-3010", 7},
    {"LaserImage 1000", 7},
    {"LaserPro Silver Express", 7},
    {"MT Spirit-80", 17},
    {"Mannesmann Tally MT-290", 46},
    {"NEC Pinwriter P2200", 47},
    {"NEC Pinwriter P5/P6/P7", 47},
    {"NEC Silentwriter LC-860+", 7},
    {"NLQ SC-1200", 48},
    {"NLQ SC-1500", 48},
    {"Okidata 2350/2410", 49},
    {"Okidata 2410 (IBM)", 50},
    {"Okidata 393/393C", 51},
    {"Okidata Laserline 6", 7},
    {"Okidata ML192/ML193", 53},
    {"Okidata ML292 (IBM)", 52},
    {"Okidata ML84", 53},
    {"Okidata ML92/ML93", 53},
    {"Okidata Okimate 20 (IBM)", 52},
    {"Olympia Laserstar 6", 7},
    {"Panasonic KX-P10XX", 54},
    {"Panasonic KX-P1524", 55},
    {"Panasonic KX-P1592", 28},
    {"Panasonic KX-P1595", 28},
    {"Panasonic KX-P4450", 7},
    {"Printronix S7024", 46},
    {"QMS Kiss Plus", 56},
    {"Qume LaserTen Plus", 57},
    {"Ricoh PC Laser6000 - 100", 58},
    {"Ricoh PC Laser6000 - 300", 59},
    {"Seikosha GP-100A", 60},
    {"Seikosha SP-1000A", 61},
    {"Star Micronix Delta 10", 31},
    {"Star Micronix Gemini 10x", 31},
    {"Star Micronix Gemini 15x", 31},
    {"Star Micronix NB-15", 62},
    {"Star Micronix ND-15", 63},
    {"Star Micronix NX-1000", 28},
    {"Star Micronix Radix 10", 31},
    {"TI 850", 64},
    {"TI 855", 65},
    {"TI 857", 65},
    {"TI OmniLaser 2015", 7},
    {"Tandy DMP 130", 66},
    {"Tandy DMP 440", 67},
    {"Tandy DMP-2100 (IBM)", 68},
    {"Tandy DMP-430 (IBM)", 68},
    {"Tandy LP-1000", 69},
    {"Toshiba 1351 24-pin mode", 70},
    {"Toshiba 1351 8-pin mode", 71},
    {"Toshiba P321, P321SL/SX", 72},
    {"Toshiba P351/P351C", 72},
    {"Toshiba PageLaser 12", 73},
};
// clang-format on

constexpr std::array<char, 25> padded(const char* name) {
  std::array<char, 25> out{};
  int i = 0;
  for (; name[i] != '\0' && i < 24; ++i) out[i] = name[i];
  for (; i < 24; ++i) out[i] = ' ';
  return out;
}

constexpr std::array<PrinterModel, printerModelCount> buildTable() {
  std::array<PrinterModel, printerModelCount> table{};
  for (int i = 0; i < printerModelCount; ++i) {
    const Family& f = families[entries[i].family];
    table[i] = PrinterModel{padded(entries[i].name),
                            f.colourPasses,
                            f.reverseBits,
                            f.shift,
                            f.orMask,
                            f.addValue,
                            f.doubledByte,
                            f.bitsPerByte,
                            f.pinsPerPass,
                            f.horizontalDpi,
                            f.verticalDpi,
                            f.templates};
  }
  return table;
}

constexpr std::array<PrinterModel, printerModelCount> table = buildTable();

}  // namespace

std::string_view PrinterModel::trimmedName() const {
  std::string_view text(name.data(), 24);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

const PrinterModel& printerModelAt(int index) {
  assert(index >= 0 && index < printerModelCount);
  return table[index];
}

}  // namespace qb
