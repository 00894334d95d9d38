#pragma once
// A BGI-style graphics library over the machine's framebuffer: the standard operations and
// constants by their traditional names, so that chart code reads as it always has.
// Coordinates are pixels, (0,0) top left; colours are indexes 0..15 (on CGA any non-zero colour
// draws 1). Drivers and fonts are linked in; nothing is read from disk. Drawing never writes
// outside the screen: whatever lies beyond it is clipped.
//
// The write mode (XOR_PUT) applies to line, lineto, linerel and rectangle, which set each pixel
// once (corners, and the vertices lineto and linerel share, included), so that drawing the same
// figure twice in XOR removes it. bar, putpixel and text always draw over what is there.

namespace pc::bgi {

// Drivers and modes.
inline constexpr int DETECT = 0;
inline constexpr int CGA = 1;
inline constexpr int EGA = 3;
inline constexpr int VGA = 9;
inline constexpr int CGAHI = 4;  // 640x200, 2 colours
inline constexpr int EGAHI = 1;  // 640x350, 16 colours
inline constexpr int VGAHI = 2;  // 640x480, 16 colours

// Results (graphresult).
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;

// Colours.
enum Colors {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};

// Write modes.
inline constexpr int COPY_PUT = 0;
inline constexpr int XOR_PUT = 1;

// Line styles and widths.
inline constexpr int SOLID_LINE = 0;
inline constexpr int DOTTED_LINE = 1;
inline constexpr int CENTER_LINE = 2;
inline constexpr int DASHED_LINE = 3;
inline constexpr int USERBIT_LINE = 4;
inline constexpr int NORM_WIDTH = 1;
inline constexpr int THICK_WIDTH = 3;

// Fill patterns.
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;

// Fonts, directions, sizes, justification.
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int TRIPLEX_FONT = 1;
inline constexpr int SMALL_FONT = 2;
inline constexpr int SANS_SERIF_FONT = 3;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int VERT_DIR = 1;
inline constexpr int USER_CHAR_SIZE = 0;
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;

// Linked-in drivers and fonts, as registerfarbgidriver/registerfarbgifont take them.
enum class LinkedDriver { egavga, cga };
enum class LinkedFont { triplex, sansSerif, small };
// Drivers and fonts are always resident; registering names their number and may be repeated.
int registerfarbgidriver(LinkedDriver driver);  // driver number, or a negative error
int registerfarbgifont(LinkedFont font);        // font number, or a negative error

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();  // the last error, then resets it to grOk
const char* grapherrormsg(int errorcode);
void closegraph();
void cleardevice();
int getmaxx();
int getmaxy();

void setcolor(int color);
int getcolor();
void setwritemode(int mode);
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);

void moveto(int x, int y);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
unsigned getpixel(int x, int y);
void putpixel(int x, int y, int color);

// DEFAULT_FONT is 8x8 pixels per character times charsize (CP437). The stroke fonts show their
// natural size at charsize 4 or a user size of 1:1, capitals 24 pixels high (the small font's
// 8); charsize 1 is about 10 pixels. textheight is the height of the capitals, descenders hang
// below it. VERT_DIR turns text a quarter left, so that it reads upwards.
void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char* textstring);
int textwidth(const char* textstring);
int textheight(const char* textstring);

}  // namespace pc::bgi
