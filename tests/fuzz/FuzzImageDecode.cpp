// Fuzz target of the picture decoders: the first byte picks the format, the rest is the file. A
// decode either ends in EInvalidGraphic or gives a picture whose size is within the limit and, for a
// BMP, whose pixels fill it exactly. A decoded BMP is also encoded as a JPEG and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    RasterImage image;
    switch (data[0] % 4) {
      case 0: image = ImageCodecs::DecodeBmp(file); break;
      case 1: image = ImageCodecs::ReadJpeg(file); break;
      case 2: image = ImageCodecs::ReadPng(file); break;
      default: image = ImageCodecs::ReadGif(file); break;
    }
    const int64_t pixels = int64_t{image.Width} * image.Height;
    if (image.Width <= 0 || image.Height <= 0 || pixels > ImageCodecs::kMaxPixels) __builtin_trap();
    if (data[0] % 4 != 0) return 0;
    if (image.Rgb.size() != static_cast<size_t>(pixels) * 3) __builtin_trap();
    if (pixels <= 4096) {
      const RasterImage back = ImageCodecs::ReadJpeg(ImageCodecs::EncodeJpeg(image));
      if (back.Width != image.Width || back.Height != image.Height) __builtin_trap();
    }
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
