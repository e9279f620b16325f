/*
 * Checks the picture readers and the JPEG writer against small files built in memory. Valid files
 * must give the expected size and, for BMP, the exact pixels; damaged ones must end in
 * EInvalidGraphic. Most damaged files start as a good one with a few bytes changed or cut off, so
 * that a single defect is tested at a time. JPEG output is also decoded by libjpeg directly, so
 * that writer and reader cannot hide each other's mistakes.
 */
#include "model/ImageCodecs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/model/ImageFixtures.h"

namespace {

using imagefixture::Pixels;
using imagefixture::Rgb;

Pixels RowsOf(const RasterImage& image) {
  Pixels rows(static_cast<size_t>(image.Height), std::vector<Rgb>(static_cast<size_t>(image.Width)));
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // Pixels are packed at three bytes each, without row padding. At width 5, pixel (2, 1)
      // starts at (1 * 5 + 2) * 3 = 21.
      const uint8_t* p = image.Rgb.data() + (static_cast<size_t>(y) * image.Width + x) * 3;
      rows[y][x] = {p[0], p[1], p[2]};
    }
  }
  return rows;
}

// Decodes a valid JPEG with the library's plain interface, independent of the reader under test.
Pixels DecodeWithLibrary(const std::string& jpeg) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  // The standard error handler ends the process on a fatal error, so this helper is for valid data
  // only. It must be set before the decompressor is created, because that call can already report
  // errors.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
  jpeg_read_header(&info, TRUE);
  // Reading the header sets a default colour space, so the choice of RGB comes after it and before
  // decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Pixels rows;
  std::vector<unsigned char> line(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    unsigned char* row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
    std::vector<Rgb>& out = rows.emplace_back();
    for (size_t x = 0; x < info.output_width; ++x) out.push_back({line[x * 3], line[x * 3 + 1], line[x * 3 + 2]});
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return rows;
}

// JPEG loses detail, so each channel may differ by up to 39: 100 against 139 is near, 100 against
// 140 is not.
bool Near(const Rgb& a, const Rgb& b) {
  auto close = [](int x, int y) { return x - y < 40 && y - x < 40; };
  return close(a.R, b.R) && close(a.G, b.G) && close(a.B, b.B);
}

// Every stored form gives the same picture: rows from the top, RGB.
TEST(ImageCodecsTest, BmpFormatsDecodeToTheSamePicture) {
  const Pixels picture = imagefixture::Sample(5, 3);  // 5 wide: rows need padding at 1 to 24 bits
  const std::vector<Rgb> palette = {{0, 200, 0}, {220, 0, 0}, {0, 0, 230}};
  std::vector<std::vector<uint8_t>> indexes;
  for (const auto& row : picture) {
    std::vector<uint8_t>& out = indexes.emplace_back();
    // Turns colours into palette positions; a colour that is neither of the first two becomes 2.
    for (const Rgb& c : row) out.push_back(c == palette[0] ? 0 : (c == palette[1] ? 1 : 2));
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"24 bits", imagefixture::Bmp24(picture)},
      {"24 bits, top down", imagefixture::Bmp24(picture, true)},
      {"32 bits, bit fields", imagefixture::Bmp({5, 3, 32, false, picture, {}, {}})},
      {"8 bits", imagefixture::Bmp({5, 3, 8, false, {}, palette, indexes})},
      {"4 bits", imagefixture::Bmp({5, 3, 4, true, {}, palette, indexes})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RasterImage image = ImageCodecs::DecodeBmp(c.bytes);
    EXPECT_EQ(image.Width, 5);
    EXPECT_EQ(image.Height, 3);
    EXPECT_EQ(RowsOf(image), picture);
  }

  // One bit: white and black in a 9-pixel row that spills into a second byte.
  std::vector<std::vector<uint8_t>> bits = {{1, 0, 1, 1, 0, 0, 0, 0, 1}};
  const RasterImage mono = ImageCodecs::DecodeBmp(imagefixture::Bmp({9, 1, 1, false, {}, {{0, 0, 0}, {255, 255, 255}}, bits}));
  std::vector<Rgb> expected;
  for (uint8_t b : bits[0]) expected.push_back(b ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
  EXPECT_EQ(RowsOf(mono), Pixels{expected});
}

TEST(ImageCodecsTest, BmpRunLengthsWithJumpsAndLiterals) {
  std::string bytes = imagefixture::Bmp({4, 2, 8, false, {}, {{9, 9, 9}, {1, 2, 3}, {4, 5, 6}}, {{0, 0, 0, 0}, {0, 0, 0, 0}}});
  // Two rows of four one-byte pixels need no padding, so the last 8 bytes are the pixel data. They
  // are cut off and replaced by runs.
  const size_t pixelsAt = bytes.size() - 8;
  bytes.resize(pixelsAt);
  // Bottom row: a run of one 1, then three literal pixels 2, 1, 2 (padded to a word); end of row.
  // Top row: move two right, a run of 2s that passes the edge (cut there); end of picture.
  bytes += std::string("\x01\x01" "\x00\x03\x02\x01\x02\x00" "\x00\x00" "\x00\x02\x02\x00" "\x05\x02" "\x00\x01", 18);
  bytes[30] = 1;  // compression: RLE8
  const RasterImage image = ImageCodecs::DecodeBmp(bytes);
  const Rgb o{9, 9, 9}, a{1, 2, 3}, b{4, 5, 6};
  // The bottom row comes first in the data but last in the result. The two pixels that were jumped
  // over take palette entry 0, and the run of five is cut to the two places left.
  EXPECT_EQ(RowsOf(image), (Pixels{{o, o, b, b}, {a, b, a, b}}));
}

TEST(ImageCodecsTest, DamagedBmpIsRefused) {
  const std::string good = imagefixture::Bmp24(imagefixture::Sample(4, 4));
  // Overwrites four bytes of a good file, low byte first. Offset 18 holds the width, 22 the height
  // and 10 the start of the pixels.
  auto with32 = [&](size_t offset, uint32_t value) {
    std::string bytes = good;
    for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<char>(value >> (8 * k));
    return bytes;
  };
  std::string runPastEnd = imagefixture::Bmp({4, 4, 8, false, {}, {{0, 0, 0}}, std::vector<std::vector<uint8_t>>(4, {0, 0, 0, 0})});
  runPastEnd[30] = 1;
  runPastEnd.resize(runPastEnd.size() - 16 + 3);  // pixel data that stops inside a literal
  // The three bytes left are a zero, a 9 and one more byte: a literal of nine pixels with data for
  // only one.
  runPastEnd[runPastEnd.size() - 3] = 0, runPastEnd[runPastEnd.size() - 2] = 9;
  std::string runsClaimingMuch = imagefixture::Bmp({4, 4, 8, false, {}, {{0, 0, 0}}, std::vector<std::vector<uint8_t>>(4, {0, 0, 0, 0})});
  runsClaimingMuch[30] = 1;
  // Runs can cover many pixels with few bytes, so a size check for plain rows does not apply here.
  // This file claims 4096 * 4096 = 16,777,216 pixels.
  for (int k = 0; k < 4; ++k) runsClaimingMuch[18 + k] = "\x00\x10\x00\x00"[k];  // 4096 wide
  for (int k = 0; k < 4; ++k) runsClaimingMuch[22 + k] = "\x00\x10\x00\x00"[k];  // 4096 high, 16 bytes of runs
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"run lengths claiming a huge picture", runsClaimingMuch},
      {"not a BMP", "GIF89a" + good.substr(6)},
      {"header cut", good.substr(0, 30)},
      {"pixels cut", good.substr(0, good.size() - 20)},
      {"no width", with32(18, 0)},
      {"huge size in a small file", with32(18, 60000) .replace(22, 4, std::string("\x60\xEA\x00\x00", 4))},
      {"pixels beyond the file", with32(10, 0xFFFFFF00u)},
      {"unknown header", with32(14, 77)},
      {"unsupported bits", with32(28, 7)},
      {"run lengths past the end", runPastEnd},
  };
  // In the huge size case both sides are 60000, which needs 10,800,000,000 bytes as RGB. That no
  // longer fits in 32 bits, so a size computed in that width would wrap to a smaller number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ImageCodecs::DecodeBmp(c.bytes), EInvalidGraphic);
  }
}

TEST(ImageCodecsTest, JpegEncodesAndReadsBack) {
  const Pixels picture = imagefixture::Sample(40, 24);
  const RasterImage bitmap = ImageCodecs::DecodeBmp(imagefixture::Bmp24(picture));
  const std::string jpeg = ImageCodecs::EncodeJpeg(bitmap);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
  const RasterImage read = ImageCodecs::ReadJpeg(jpeg);
  EXPECT_EQ(read.Width, 40);
  EXPECT_EQ(read.Height, 24);
  const Pixels decoded = DecodeWithLibrary(jpeg);
  ASSERT_EQ(decoded.size(), 24u);
  for (const auto& [x, y] : {std::pair{4, 12}, {34, 12}, {10, 20}, {30, 2}}) {
    EXPECT_TRUE(Near(decoded[y][x], picture[y][x])) << x << "," << y;
  }
  // A picture large enough that the output grows more than once.
  RasterImage noisy;
  noisy.Width = noisy.Height = 300;
  // Scattered values compress badly and so make the output long. The largest product, 269999 *
  // 7919 = 2,138,122,081, still fits in a 32-bit int.
  for (int k = 0; k < 300 * 300 * 3; ++k) noisy.Rgb.push_back(static_cast<uint8_t>(k * 7919 % 251));
  EXPECT_EQ(ImageCodecs::ReadJpeg(ImageCodecs::EncodeJpeg(noisy)).Width, 300);
  // A picture without width, height or pixels is refused before there is any output.
  EXPECT_THROW(ImageCodecs::EncodeJpeg(RasterImage{}), EInvalidGraphic);
}

TEST(ImageCodecsTest, DamagedJpegIsAnErrorNotAnExit) {
  const std::string jpeg = ImageCodecs::EncodeJpeg(ImageCodecs::DecodeBmp(imagefixture::Bmp24(imagefixture::Sample(64, 64))));
  std::string huge = jpeg;
  const size_t sof = huge.find("\xFF\xC0");
  // The offsets below only make sense when the frame header is found.
  ASSERT_NE(sof, std::string::npos);
  // After the marker come two length bytes and one for the precision, then height and width. Both
  // become 65535.
  huge[sof + 5] = '\xFF', huge[sof + 6] = '\xFF', huge[sof + 7] = '\xFF', huge[sof + 8] = '\xFF';
  // For data that ends early libjpeg itself only warns and fills up the rest, so the reader has to
  // turn the cut files into errors on its own.
  for (const std::string& bytes : {std::string(), std::string("\xFF\xD8"), jpeg.substr(0, jpeg.size() / 2),
                                   jpeg.substr(0, 200), std::string("not a picture at all"), huge}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(ImageCodecs::ReadJpeg(bytes), EInvalidGraphic);
  }
}

TEST(ImageCodecsTest, PngReadsAndRefusesDamage) {
  const std::string png = imagefixture::Png(imagefixture::Sample(7, 5));
  const RasterImage image = ImageCodecs::ReadPng(png);
  EXPECT_EQ(image.Width, 7);
  EXPECT_EQ(image.Height, 5);
  std::string badCrc = png;
  badCrc[29] ^= 1;  // last CRC byte of IHDR
  std::string badData = png;
  badData[png.find("IDAT") + 12] ^= 0x55;  // inside the pixel rows: the checksum no longer matches
  // The cut of 12 bytes removes exactly the closing IEND chunk, which has a length, a type and a
  // checksum but no data. All pixels are present, yet the file is refused.
  for (const std::string& bytes : {std::string(), png.substr(0, 8), png.substr(0, png.size() / 2),
                                   png.substr(0, png.size() - 12), badCrc, badData}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(ImageCodecs::ReadPng(bytes), EInvalidGraphic);
  }
}

TEST(ImageCodecsTest, GifSizeFromTheScreenAndDamageRefused) {
  // The size must not depend on the number of frames.
  for (int frames : {1, 3}) {
    const RasterImage image = ImageCodecs::ReadGif(imagefixture::Gif(320, 200, frames));
    EXPECT_EQ(image.Width, 320);
    EXPECT_EQ(image.Height, 200);
  }
  const std::string gif = imagefixture::Gif(8, 8);
  EXPECT_EQ(ImageCodecs::ReadGif(gif.substr(0, gif.size() - 1)).Width, 8);  // no trailer after a whole frame
  // The last byte is the trailer; changing it puts an unknown block where a frame or the end is
  // expected.
  std::string badBlock = gif;
  badBlock[badBlock.size() - 1] = '\x99';
  // The 14-byte file has a valid screen of 8 by 8 and a trailer but no frame, so a size alone is
  // not enough. The cut at 12 falls one byte short of a whole screen header.
  for (const std::string& bytes : {std::string(), gif.substr(0, 12), gif.substr(0, gif.size() - 3),
                                   std::string("GIF89a\x08\x00\x08\x00\x00\x00\x00;", 14), badBlock}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(ImageCodecs::ReadGif(bytes), EInvalidGraphic);
  }
}

}  // namespace
