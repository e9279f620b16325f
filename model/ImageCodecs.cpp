// The picture formats read without a library: BMP with its pixels, GIF by its block structure.
#include "model/ImageCodecs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace ImageCodecs {

namespace {

// Little-endian reads at checked places of the file; any read past the end is a damaged file.
class Bytes {
 public:
  Bytes(std::string_view data, const char* format) : data_(data), format_(format) {}

  [[noreturn]] void Fail(const char* what) const { throw EInvalidGraphic(UnicodeString::FromUtf8(std::string(format_) + ": " + what)); }

  size_t Size() const { return data_.size(); }
  bool Has(size_t offset, size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
  uint8_t U8(size_t offset) const {
    if (!Has(offset, 1)) Fail("the file ends too early");
    return static_cast<uint8_t>(data_[offset]);
  }
  uint16_t U16(size_t offset) const { return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8)); }
  uint32_t U32(size_t offset) const { return U16(offset) | (static_cast<uint32_t>(U16(offset + 2)) << 16); }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  const uint8_t* At(size_t offset, size_t count) const {
    if (!Has(offset, count)) Fail("the file ends too early");
    return reinterpret_cast<const uint8_t*>(data_.data()) + offset;
  }

 private:
  std::string_view data_;
  const char* format_;
};

void CheckSize(const Bytes& file, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) file.Fail("no size");
  if (width * height > kMaxPixels) file.Fail("too large to read");
}

// ---- BMP -----------------------------------------------------------------------------------------

struct Color {
  uint8_t R = 0, G = 0, B = 0;
};

// One channel of a pixel under a bit-field mask, scaled to 8 bits.
struct Channel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;

  explicit Channel(uint32_t mask = 0) : Mask(mask) {
    if (mask == 0) return;
    Shift = std::countr_zero(mask);
    Max = mask >> Shift;
  }
  uint8_t Of(uint32_t pixel) const {
    if (Max == 0) return 0;
    return static_cast<uint8_t>(static_cast<uint64_t>((pixel & Mask) >> Shift) * 255 / Max);
  }
};

struct BmpHeader {
  int64_t Width = 0;
  int64_t Height = 0;  // rows as stored
  bool TopDown = false;
  int Bits = 0;
  uint32_t Compression = 0;
  size_t PixelOffset = 0;
  std::vector<Color> Palette;
  Channel Red, Green, Blue;
};

// A run-length coded picture claims at most this many pixels per byte of its data: sixteen times
// what a picture of one colour needs.
constexpr int64_t kRunLengthPixelsPerByte = 2048;

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

BmpHeader ReadBmpHeader(const Bytes& file) {
  if (file.U8(0) != 'B' || file.U8(1) != 'M') file.Fail("not a BMP file");
  BmpHeader h;
  h.PixelOffset = file.U32(10);
  const uint32_t headerSize = file.U32(14);
  size_t paletteAt = 14 + static_cast<size_t>(headerSize);
  size_t entrySize = 4;
  uint32_t colorsUsed = 0;
  if (headerSize == 12) {
    h.Width = file.U16(18);
    h.Height = file.U16(20);
    h.Bits = file.U16(24);
    entrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
    h.Width = file.I32(18);
    const int32_t height = file.I32(22);
    h.TopDown = height < 0;
    h.Height = height < 0 ? -static_cast<int64_t>(height) : height;
    h.Bits = file.U16(28);
    h.Compression = file.U32(30);
    colorsUsed = file.U32(46);
    if (h.Compression == kBitFields || h.Compression == kAlphaBitFields) {
      // Masks follow the header, or sit in it from the larger headers on.
      h.Red = Channel(file.U32(54));
      h.Green = Channel(file.U32(58));
      h.Blue = Channel(file.U32(62));
      if (headerSize == 40) paletteAt += h.Compression == kBitFields ? 12 : 16;
    }
  } else {
    file.Fail("unknown header");
  }
  CheckSize(file, h.Width, h.Height);
  const bool valid = (h.Compression == kRgb && (h.Bits == 1 || h.Bits == 4 || h.Bits == 8 || h.Bits == 16 ||
                                                 h.Bits == 24 || h.Bits == 32)) ||
                     (h.Compression == kRle8 && h.Bits == 8) || (h.Compression == kRle4 && h.Bits == 4) ||
                     ((h.Compression == kBitFields || h.Compression == kAlphaBitFields) &&
                      (h.Bits == 16 || h.Bits == 32));
  if (!valid) file.Fail("unsupported pixel format");
  if (h.Compression == kRgb && h.Bits == 16) {
    h.Red = Channel(0x7C00), h.Green = Channel(0x03E0), h.Blue = Channel(0x001F);
  } else if (h.Compression == kRgb && h.Bits == 32) {
    h.Red = Channel(0xFF0000), h.Green = Channel(0xFF00), h.Blue = Channel(0xFF);
  }
  if (h.Bits <= 8) {
    const uint32_t most = 1u << h.Bits;
    const uint32_t count = colorsUsed == 0 ? most : std::min(colorsUsed, most);
    for (uint32_t k = 0; k < count; ++k) {
      const size_t at = paletteAt + k * entrySize;
      if (!file.Has(at, 3) || at + 3 > h.PixelOffset) break;  // a short palette leaves the rest black
      h.Palette.push_back({file.U8(at + 2), file.U8(at + 1), file.U8(at)});
    }
  }
  return h;
}

Color PaletteColor(const BmpHeader& h, uint32_t index) {
  return index < h.Palette.size() ? h.Palette[index] : Color{};
}

void Put(RasterImage& image, int64_t x, int64_t row, const BmpHeader& h, Color c) {
  const int64_t y = h.TopDown ? row : h.Height - 1 - row;
  uint8_t* p = image.Rgb.data() + (y * h.Width + x) * 3;
  p[0] = c.R, p[1] = c.G, p[2] = c.B;
}

void DecodeRows(const Bytes& file, const BmpHeader& h, RasterImage& image) {
  const size_t stride = ((static_cast<size_t>(h.Width) * h.Bits + 31) / 32) * 4;
  const size_t rowBytes = (static_cast<size_t>(h.Width) * h.Bits + 7) / 8;
  for (int64_t row = 0; row < h.Height; ++row) {
    const uint8_t* p = file.At(h.PixelOffset + static_cast<size_t>(row) * stride, rowBytes);
    for (int64_t x = 0; x < h.Width; ++x) {
      Color c;
      switch (h.Bits) {
        case 1: c = PaletteColor(h, (p[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: c = PaletteColor(h, (p[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
        case 8: c = PaletteColor(h, p[x]); break;
        case 24: c = {p[x * 3 + 2], p[x * 3 + 1], p[x * 3]}; break;
        default: {
          const uint32_t v = h.Bits == 16 ? static_cast<uint32_t>(p[x * 2] | (p[x * 2 + 1] << 8))
                                          : (p[x * 4] | (p[x * 4 + 1] << 8) | (p[x * 4 + 2] << 16) |
                                             (static_cast<uint32_t>(p[x * 4 + 3]) << 24));
          c = {h.Red.Of(v), h.Green.Of(v), h.Blue.Of(v)};
        }
      }
      Put(image, x, row, h, c);
    }
  }
}

// Run-length coded rows; pixels the runs do not reach keep colour 0 of the palette. Runs that pass
// the edge of the picture are cut there.
void DecodeRunLengths(const Bytes& file, const BmpHeader& h, RasterImage& image) {
  const bool four = h.Compression == kRle4;
  const Color background = PaletteColor(h, 0);
  for (int64_t row = 0; row < h.Height; ++row) {
    for (int64_t x = 0; x < h.Width; ++x) Put(image, x, row, h, background);
  }
  auto put = [&](int64_t x, int64_t row, uint32_t index) {
    if (x < h.Width && row < h.Height) Put(image, x, row, h, PaletteColor(h, index));
  };
  size_t at = h.PixelOffset;
  int64_t x = 0, row = 0;
  while (row < h.Height) {
    const uint8_t count = file.U8(at), value = file.U8(at + 1);
    at += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k, ++x) put(x, row, four ? (k % 2 ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of the row
      x = 0, ++row;
    } else if (value == 1) {  // end of the picture
      return;
    } else if (value == 2) {  // move right and down
      x += file.U8(at), row += file.U8(at + 1);
      at += 2;
    } else {  // `value` pixels as they stand, padded to a whole word
      const size_t bytes = four ? (value + 1u) / 2 : value;
      const uint8_t* p = file.At(at, bytes);
      for (int k = 0; k < value; ++k, ++x) put(x, row, four ? (k % 2 ? p[k / 2] & 0xF : p[k / 2] >> 4) : p[k]);
      at += (bytes + 1) & ~size_t{1};
    }
  }
}

// ---- GIF -----------------------------------------------------------------------------------------

// The data sub-blocks that follow an extension or an image, up to their empty block; the offset
// after it.
size_t SkipSubBlocks(const Bytes& file, size_t at) {
  for (;;) {
    const uint8_t size = file.U8(at);
    ++at;
    if (size == 0) return at;
    file.At(at, size);
    at += size;
  }
}

size_t ColorTableSize(uint8_t packed) { return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0; }

}  // namespace

RasterImage DecodeBmp(std::string_view bytes) {
  const Bytes file(bytes, "BMP picture");
  const BmpHeader h = ReadBmpHeader(file);
  RasterImage image;
  if (h.Compression == kRgb || h.Compression == kBitFields || h.Compression == kAlphaBitFields) {
    // The stored rows bound the picture before any memory is taken for it.
    const size_t stride = ((static_cast<size_t>(h.Width) * h.Bits + 31) / 32) * 4;
    if (!file.Has(h.PixelOffset, stride * static_cast<size_t>(h.Height - 1))) file.Fail("the file ends too early");
  }
  image.Width = static_cast<int>(h.Width);
  image.Height = static_cast<int>(h.Height);
  if (h.Compression == kRle8 || h.Compression == kRle4) {
    // Runs, row ends and jumps let a few bytes claim any size; real files stay far below this.
    const int64_t stored = static_cast<int64_t>(file.Size()) - static_cast<int64_t>(h.PixelOffset);
    if (stored <= 0 || h.Width * h.Height / kRunLengthPixelsPerByte > stored) file.Fail("too large for its data");
    image.Rgb.assign(static_cast<size_t>(h.Width * h.Height * 3), 0);
    DecodeRunLengths(file, h, image);
  } else {
    image.Rgb.assign(static_cast<size_t>(h.Width * h.Height * 3), 0);
    DecodeRows(file, h, image);
  }
  return image;
}

RasterImage ReadGif(std::string_view bytes) {
  const Bytes file(bytes, "GIF picture");
  if (!file.Has(0, 6) || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) {
    file.Fail("not a GIF file");
  }
  RasterImage image;
  image.Width = file.U16(6);
  image.Height = file.U16(8);
  CheckSize(file, image.Width, image.Height);
  size_t at = 13 + ColorTableSize(file.U8(10));
  int frames = 0;
  for (;;) {
    if (frames > 0 && at == file.Size()) break;  // a trailer left off after a whole picture
    const uint8_t block = file.U8(at);
    if (block == 0x3B) break;
    if (block == 0x21) {
      file.U8(at + 1);
      at = SkipSubBlocks(file, at + 2);
    } else if (block == 0x2C) {
      const uint8_t packed = file.U8(at + 9);
      at += 10 + ColorTableSize(packed);
      const uint8_t codeSize = file.U8(at);
      if (codeSize < 1 || codeSize > 11) file.Fail("damaged picture data");
      at = SkipSubBlocks(file, at + 1);
      ++frames;
    } else {
      file.Fail("damaged block structure");
    }
  }
  if (frames == 0) file.Fail("no picture in the file");
  return image;
}

}  // namespace ImageCodecs
