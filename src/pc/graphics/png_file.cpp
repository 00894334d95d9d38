#include "pc/graphics/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace pc {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The 16 colours of the PC's standard palette.
constexpr png_color standardPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
constexpr png_color cgaPalette[2] = {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};

}  // namespace

bool writeFramebufferPng(const Framebuffer& frame, int mode, const std::string& path, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + path;
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path;
    return false;
  }
  png_init_io(png, file.get());
  bool twoColour = mode == videomode::cga640x200;
  png_set_IHDR(png, info, frame.widthPx, frame.heightPx, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, twoColour ? cgaPalette : standardPalette, twoColour ? 2 : 16);
  png_write_info(png, info);
  std::vector<png_byte> row(frame.widthPx);
  for (int y = 0; y < frame.heightPx; ++y) {
    for (int x = 0; x < frame.widthPx; ++x) {
      std::uint8_t v = frame.at(x, y);
      row[x] = twoColour ? (v ? 1 : 0) : (v & 15);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readPng(const std::string& path, Framebuffer& frame, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory reading " + path;
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not a readable PNG: " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not an 8-bit indexed PNG: " + path;
    return false;
  }
  frame.widthPx = static_cast<int>(png_get_image_width(png, info));
  frame.heightPx = static_cast<int>(png_get_image_height(png, info));
  frame.pixels.assign(static_cast<std::size_t>(frame.widthPx) * frame.heightPx, 0);
  for (int y = 0; y < frame.heightPx; ++y) png_read_row(png, &frame.pixels[static_cast<std::size_t>(y) * frame.widthPx], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace pc
