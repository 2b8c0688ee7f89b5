#include "png_file.h"

#include <png.h>

#include <exception>
#include <vector>

#include "movarix/host/safe_save.h"

namespace movarix::tool {

namespace {
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    out->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");  // leaves by longjmp, outside the handler
}
void OnPngFlush(png_structp) {}

// libpng reports failures with longjmp, so this function holds no C++ objects with destructors.
bool Encode(std::string* out, const headless::RgbaImage& image, bool withAlpha,
            const std::vector<png_bytep>& rows, std::string& error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, OnPngWrite, OnPngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the 4th byte of each pixel
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool WritePng(const std::string& path, const headless::RgbaImage& image, bool withAlpha,
              std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "the image is empty";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        &image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4]);
  }
  std::string encoded;
  if (!Encode(&encoded, image, withAlpha, rows, error)) {
    if (error.empty()) error = "the image cannot be encoded";
    return false;
  }
  try {
    host::SaveWholeFile(path, encoded);
  } catch (const std::exception& e) {
    error = host::FailureReason(e);
    return false;
  }
  return true;
}

}  // namespace movarix::tool
