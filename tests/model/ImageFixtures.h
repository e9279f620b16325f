#pragma once
// Picture files written byte by byte from the formats' descriptions, for the decoders and the media
// objects: no picture library makes the fixtures that test the ones we use.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace imagefixture {

struct Rgb {
  uint8_t R, G, B;
  bool operator==(const Rgb&) const = default;
};

// A picture as rows from the top.
using Pixels = std::vector<std::vector<Rgb>>;

inline void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void Put32BE(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A picture `width` wide whose columns left of the middle are red, the others blue, below a green
// band of a quarter of the height (at least a row): orientation, channel order and size all show.
inline Pixels Sample(int width, int height) {
  Pixels rows(static_cast<size_t>(height), std::vector<Rgb>(static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rows[y][x] = y < std::max(1, height / 4) ? Rgb{0, 200, 0} : (x < width / 2 ? Rgb{220, 0, 0} : Rgb{0, 0, 230});
    }
  }
  return rows;
}

// A BMP with the 40-byte header: `bits` 24 or 32 (bit fields when 32), or 8/4/1 with `palette`
// and `indexes` (rows from the top). `topDown` stores a negative height.
struct BmpSpec {
  int Width = 0, Height = 0, Bits = 24;
  bool TopDown = false;
  Pixels Colors;                              // for 24 and 32 bits
  std::vector<Rgb> Palette;                   // for 8, 4 and 1 bits
  std::vector<std::vector<uint8_t>> Indexes;  // for 8, 4 and 1 bits
};

inline std::string Bmp(const BmpSpec& s) {
  std::string pixels;
  const size_t stride = ((static_cast<size_t>(s.Width) * s.Bits + 31) / 32) * 4;
  for (int k = 0; k < s.Height; ++k) {
    const int y = s.TopDown ? k : s.Height - 1 - k;
    std::string row;
    if (s.Bits >= 24) {
      for (const Rgb& c : s.Colors[y]) {
        if (s.Bits == 24) {
          row += static_cast<char>(c.B), row += static_cast<char>(c.G), row += static_cast<char>(c.R);
        } else {
          Put32(row, (static_cast<uint32_t>(c.R) << 24) | (c.G << 16) | (c.B << 8));  // masks R G B A-order
        }
      }
    } else {
      uint32_t acc = 0;
      int used = 0;
      for (uint8_t index : s.Indexes[y]) {
        acc = (acc << s.Bits) | index;
        used += s.Bits;
        if (used == 8) row += static_cast<char>(acc), acc = 0, used = 0;
      }
      if (used) row += static_cast<char>(acc << (8 - used));
    }
    row.resize(stride, '\0');
    pixels += row;
  }
  std::string info;
  Put32(info, 40);
  Put32(info, static_cast<uint32_t>(s.Width));
  Put32(info, static_cast<uint32_t>(s.TopDown ? -s.Height : s.Height));
  Put16(info, 1);
  Put16(info, static_cast<uint32_t>(s.Bits));
  Put32(info, s.Bits == 32 ? 3 : 0);
  Put32(info, static_cast<uint32_t>(pixels.size()));
  Put32(info, 2835), Put32(info, 2835);
  Put32(info, static_cast<uint32_t>(s.Palette.size()));
  Put32(info, 0);
  if (s.Bits == 32) Put32(info, 0xFF000000u), Put32(info, 0x00FF0000u), Put32(info, 0x0000FF00u);
  for (const Rgb& c : s.Palette) {
    info += static_cast<char>(c.B), info += static_cast<char>(c.G), info += static_cast<char>(c.R), info += '\0';
  }
  std::string out = "BM";
  Put32(out, static_cast<uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(14 + info.size()));
  return out + info + pixels;
}

inline std::string Bmp24(const Pixels& rows, bool topDown = false) {
  return Bmp({static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 24, topDown, rows, {}, {}});
}

inline uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : data) {
    crc ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  std::string out;
  Put32BE(out, static_cast<uint32_t>(data.size()));
  out += type + data;
  Put32BE(out, Crc32(type + data));
  return out;
}

// An 8-bit RGB PNG whose pixel data is one stored (uncompressed) deflate block.
inline std::string Png(const Pixels& rows) {
  const uint32_t width = static_cast<uint32_t>(rows[0].size()), height = static_cast<uint32_t>(rows.size());
  std::string raw;
  for (const auto& row : rows) {
    raw += '\0';  // filter: none
    for (const Rgb& c : row) raw += static_cast<char>(c.R), raw += static_cast<char>(c.G), raw += static_cast<char>(c.B);
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    Put16(z, static_cast<uint32_t>(n));
    Put16(z, static_cast<uint32_t>(~n & 0xFFFF));
    z += raw.substr(at, n);
  }
  uint32_t a = 1, b = 0;
  for (const char ch : raw) a = (a + static_cast<uint8_t>(ch)) % 65521, b = (b + a) % 65521;
  Put32BE(z, (b << 16) | a);
  std::string header;
  Put32BE(header, width);
  Put32BE(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", z) + PngChunk("IEND", "");
}

// A GIF of `frames` 1 by 1 frames on a `width` by `height` screen (animated when more than one).
inline std::string Gif(int width, int height, int frames = 1) {
  std::string out = "GIF89a";
  Put16(out, static_cast<uint32_t>(width));
  Put16(out, static_cast<uint32_t>(height));
  out += std::string("\x80\x00\x00", 3);             // a global table of two colours
  out += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);  // black, white
  if (frames > 1) out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int k = 0; k < frames; ++k) {
    out += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // graphic control: a delay
    out += '\x2C';
    Put16(out, 0), Put16(out, 0), Put16(out, 1), Put16(out, 1);
    out += '\0';
    out += std::string("\x02\x02\x44\x01\x00", 5);  // code size 2; clear, pixel 0, end
  }
  return out + ";";
}

}  // namespace imagefixture
