#include "pc/graphics/png_file.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "pc/graphics/private/palette.h"
#include "pc/whole_file.h"

namespace pc {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng's messages go into the caller's error text rather than to stderr.
void pngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Appends what libpng writes to the string given as its io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// A row of colour indexes packed `depth` (4 or 1) bits a pixel, leftmost pixel highest.
void packRow(const std::uint8_t* pixel, int w, int depth, std::uint8_t* row) {
  if (depth == 4) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight pixels at a time: each pair into one byte, then the four bytes side by side.
      for (; x + 8 <= w; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, pixel + x, sizeof eight);
        eight &= 0x0F0F0F0F0F0F0F0Fu;
        eight = (eight << 4 | eight >> 8) & 0x00FF00FF00FF00FFu;
        eight = (eight | eight >> 8) & 0x0000FFFF0000FFFFu;
        const auto four = static_cast<std::uint32_t>(eight | eight >> 16);
        std::memcpy(row + x / 2, &four, sizeof four);
      }
    }
    for (; x < w; x += 2)
      row[x / 2] =
          static_cast<std::uint8_t>((pixel[x] & 15) << 4 | (x + 1 < w ? pixel[x + 1] & 15 : 0));
  } else {
    for (int x = 0; x < w; x += 8) {
      unsigned bits = 0;
      for (int i = 0; i < 8; ++i) bits = bits << 1 | (x + i < w && pixel[x + i] != 0);
      row[x / 8] = static_cast<std::uint8_t>(bits);
    }
  }
}

// Writes the picture through png, packed `depth` bits a pixel into `row` (room for a row); false
// when libpng failed. Holds nothing with a destructor: libpng reports errors by longjmp.
bool writePicture(png_structp png, png_infop info, const Framebuffer& frame, int depth,
                  png_color* palette, std::uint8_t* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.widthPx),
               static_cast<png_uint_32>(frame.heightPx), depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_PLTE(png, info, palette, 1 << depth);
  // No filtering and light compression: a snapshot is written while the user waits.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_NO_FILTERS);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < frame.heightPx; ++y) {
    const std::uint8_t* pixel = &frame.pixels[static_cast<std::size_t>(y) * frame.widthPx];
    packRow(pixel, frame.widthPx, depth, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool framebufferPng(const Framebuffer& frame, int mode, std::string& bytes, std::string& error) {
  if (frame.widthPx <= 0 || frame.heightPx <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.widthPx) * frame.heightPx) {
    error = "no graphics picture";
    return false;
  }
  const int colours = mode == videomode::cga640x200 ? 2 : 16;
  const int depth = colours == 2 ? 1 : 4;  // bits per pixel
  png_color palette[16];
  for (int i = 0; i < colours; ++i) {
    const Rgb c = paletteColor(mode, static_cast<std::uint8_t>(i));
    palette[i] = {c.r, c.g, c.b};
  }
  // Rows are handed over packed as the file holds them, leftmost pixel highest.
  std::vector<std::uint8_t> row((static_cast<std::size_t>(frame.widthPx) * depth + 7) / 8);
  std::string reason;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  bytes.clear();
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  const bool written = writePicture(png, info, frame, depth, palette, row.data());
  png_destroy_write_struct(&png, &info);
  if (!written) error = reason;
  return written;
}

bool writeFramebufferPng(const Framebuffer& frame, int mode, const std::string& path,
                         Durability durability, std::string& error) {
  std::string bytes;
  if (!framebufferPng(frame, mode, bytes, error)) {
    error = "cannot write " + path + ": " + error;
    return false;
  }
  return writeOutputFile(path, bytes, durability, error);
}

bool readPng(const std::string& path, Framebuffer& frame, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  std::string reason;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory reading " + path;
    return false;
  }
  // No object with a destructor may be created below: libpng reports errors by longjmp.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not a readable PNG: " + path + " (" + reason + ")";
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not an indexed PNG: " + path;
    return false;
  }
  png_set_packing(png);  // 1-, 2- and 4-bit indexes to one byte each
  png_read_update_info(png, info);
  frame.widthPx = static_cast<int>(png_get_image_width(png, info));
  frame.heightPx = static_cast<int>(png_get_image_height(png, info));
  frame.pixels.assign(static_cast<std::size_t>(frame.widthPx) * frame.heightPx, 0);
  for (int y = 0; y < frame.heightPx; ++y) {
    png_read_row(png, &frame.pixels[static_cast<std::size_t>(y) * frame.widthPx], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace pc
