#include "cli/PictureFile.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace cli {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Extension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool WritePng(const ui::TBitmap& picture, std::FILE* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // the rows hold blue, green, red
  for (int y = 0; y < picture.Height(); ++y)
    png_write_row(png, const_cast<png_bytep>(picture.ScanLine(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool WriteBmp(const ui::TBitmap& picture, std::FILE* file) {
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(picture.Width()) * 3;
  const std::uint32_t stride = (rowBytes + 3) / 4 * 4;
  const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.Height());
  std::vector<unsigned char> header{'B', 'M'};
  PutLittleEndian(header, 54 + imageBytes, 4);  // file size
  PutLittleEndian(header, 0, 4);
  PutLittleEndian(header, 54, 4);  // offset of the pixels
  PutLittleEndian(header, 40, 4);  // info header size
  PutLittleEndian(header, picture.Width(), 4);
  PutLittleEndian(header, picture.Height(), 4);  // positive: bottom row first
  PutLittleEndian(header, 1, 2);
  PutLittleEndian(header, 24, 2);
  PutLittleEndian(header, 0, 4);  // no compression
  PutLittleEndian(header, imageBytes, 4);
  PutLittleEndian(header, 3780, 4);  // 96 pixels per inch
  PutLittleEndian(header, 3780, 4);
  PutLittleEndian(header, 0, 4);
  PutLittleEndian(header, 0, 4);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) return false;
  std::vector<unsigned char> row(stride, 0);
  for (int y = picture.Height() - 1; y >= 0; --y) {
    std::memcpy(row.data(), picture.ScanLine(y), rowBytes);
    if (std::fwrite(row.data(), 1, stride, file) != stride) return false;
  }
  return true;
}

bool WritePpm(const ui::TBitmap& picture, std::FILE* file) {
  std::fprintf(file, "P6\n%d %d\n255\n", picture.Width(), picture.Height());
  std::vector<unsigned char> row(static_cast<std::size_t>(picture.Width()) * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* bgr = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      row[3 * x] = bgr[3 * x + 2];
      row[3 * x + 1] = bgr[3 * x + 1];
      row[3 * x + 2] = bgr[3 * x];
    }
    if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) return false;
  }
  return true;
}

}  // namespace

std::string WritePicture(const ui::TBitmap& picture, const std::string& path) {
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return "cannot open " + path + ": " + std::strerror(errno);
  const std::string ext = Extension(path);
  const bool written = ext == "bmp"   ? WriteBmp(picture, file.get())
                       : ext == "ppm" ? WritePpm(picture, file.get())
                                      : WritePng(picture, file.get());
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) return "cannot write " + path;
  return "";
}

}  // namespace cli
