#include "pc/graphics/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "pc/graphics/palette.h"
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

// The bits set in any of the bytes, eight bytes at a time.
std::uint8_t orOfBytes(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, &bytes[i], sizeof eight);
    any |= eight;
  }
  for (; i < bytes.size(); ++i) any |= bytes[i];
  for (int shift = 32; shift >= 8; shift /= 2) any |= any >> shift;
  return static_cast<std::uint8_t>(any);
}

}  // namespace

bool framebufferPng(const Framebuffer& frame, int mode, std::string& bytes, std::string& error) {
  if (frame.widthPx <= 0 || frame.heightPx <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.widthPx) * frame.heightPx) {
    error = "no graphics picture";
    return false;
  }
  const int colours = mode == videomode::cga640x200 ? 2 : 16;
  std::uint8_t colormap[16 * 3];
  for (int i = 0; i < colours; ++i) {
    const Rgb c = paletteColor(mode, static_cast<std::uint8_t>(i));
    colormap[3 * i] = c.r;
    colormap[3 * i + 1] = c.g;
    colormap[3 * i + 2] = c.b;
  }
  // The pixels are colour indexes already unless something drew outside the palette.
  std::vector<std::uint8_t> indexes;
  const std::uint8_t* rows = frame.pixels.data();
  if (orOfBytes(frame.pixels) >= colours) {
    indexes = frame.pixels;
    for (std::uint8_t& p : indexes) p = colours == 2 ? (p ? 1 : 0) : (p & 15);
    rows = indexes.data();
  }

  // The simplified interface reports errors in its message instead of jumping out of C++ frames.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.widthPx);
  image.height = static_cast<png_uint_32>(frame.heightPx);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours);
  image.flags = PNG_IMAGE_FLAG_FAST;  // a snapshot is written while the user waits
  // Made in memory first, so that the file is written whole or not at all (libpng's own file
  // writer removes the path it was given when a write fails, a device or pipe included).
  // The bound is the size of the pixels, a few times the PNG: its untouched pages cost nothing.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, rows, frame.widthPx, colormap)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  bytes.assign(reinterpret_cast<const char*>(buffer.get()), size);
  return true;
}

bool writeFramebufferPng(const Framebuffer& frame, int mode, const std::string& path,
                         std::string& error) {
  std::string bytes;
  if (!framebufferPng(frame, mode, bytes, error)) {
    error = "cannot write " + path + ": " + error;
    return false;
  }
  return writeOutputFile(path, bytes, error);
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
