#pragma once
// Decoders and the one encoder for the pictures behind material records. Picture files are outside
// input: every decoder checks each size and offset against the bytes it was given, refuses pictures
// of more than kMaxPixels, and answers a damaged, cut or hostile file with EInvalidGraphic, never
// with a crash or a read past the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Exception.h"

// A picture file that cannot be read.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A decoded picture: 8-bit RGB, rows from the top.
struct RasterImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // Width * Height * 3 bytes; empty when only the size was learnt
};

namespace ImageCodecs {

// Far beyond any photo or scan (a 10,000 by 12,000 picture), well within memory.
inline constexpr int64_t kMaxPixels = 120'000'000;

// The whole picture with its pixels (BMP: uncompressed at 1, 4, 8, 16, 24 or 32 bits, bit fields,
// RLE4 and RLE8).
RasterImage DecodeBmp(std::string_view bytes);
// These read the whole file to check it, and keep only the size.
RasterImage ReadJpeg(std::string_view bytes);
RasterImage ReadPng(std::string_view bytes);
RasterImage ReadGif(std::string_view bytes);

// A baseline JPEG file of the picture at the encoder's standard quality (75).
std::string EncodeJpeg(const RasterImage& image);

}  // namespace ImageCodecs
