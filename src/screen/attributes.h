#pragma once
// The program's text colours, in one table. An attribute holds the background colour in bits 4
// to 6, the foreground in bits 0 to 3 and blink in bit 7; on a monochrome display each one
// passes through mapMonoAttr on its way to the screen.
namespace qb::attr {

inline constexpr int yellowOnBlue = 0x1E;   // the background, its frame and the status lines
inline constexpr int whiteOnBlue = 0x1F;    // status texts that stand out, the information page
inline constexpr int blackOnGrey = 0x70;    // menu items, dialog interiors, the calendar
inline constexpr int yellowOnBrown = 0x6E;  // the main menu's frame and title
inline constexpr int yellowOnRed = 0x4E;    // the highlight bar, text fields, the marked day
inline constexpr int whiteOnBrown = 0x6F;   // number fields, status texts, arrows leading nowhere
inline constexpr int blinkingYellowOnBrown = 0xEE;  // arrows leading somewhere
inline constexpr int whiteOnCyan = 0x3F;            // the frames of the place dialogs
inline constexpr int greyOnBlack = 0x07;            // drop shadows and the start-up colours

}  // namespace qb::attr
