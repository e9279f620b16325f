// JPEG and PNG through libjpeg and libpng. Both report errors by calling back into us; the
// callbacks jump back to the entry points with longjmp. The functions that call setjmp hold only
// plain C data (every C++ object lives in their callers), so no destructor is ever skipped.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
// jpeglib.h first: jerror.h builds on its types.
#include <jerror.h>
#include <png.h>

#include "model/ImageCodecs.h"

namespace ImageCodecs {

namespace {

constexpr size_t kMessageLength = JMSG_LENGTH_MAX + 64;

[[noreturn]] void Fail(const char* format, const char* message) {
  char text[kMessageLength + 64];
  std::snprintf(text, sizeof text, format, message);
  throw EInvalidGraphic(text);
}

bool TooLarge(uint64_t width, uint64_t height) {
  return width == 0 || height == 0 || width * height > static_cast<uint64_t>(kMaxPixels);
}

// ---- JPEG ----------------------------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[kMessageLength];
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are not printed. A file that ends early is an error: the library would otherwise
// make up the missing part of the picture.
void JpegMessage(j_common_ptr info, int level) {
  if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(info);
  if (level == -1) ++info->err->num_warnings;
}

void InstallJpegErrors(JpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.emit_message = JpegMessage;
  errors.message[0] = '\0';
}

// 0 on success; 1 for a library error (message in errors); 2 for a picture that is too large.
int ReadJpegC(const unsigned char* data, unsigned long size, JpegErrors* errors, int* width, int* height) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  info.err = &errors->manager;
  if (setjmp(errors->jump) != 0) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  if (TooLarge(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return 2;
  }
  jpeg_start_decompress(&info);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
  jpeg_finish_decompress(&info);
  *width = static_cast<int>(info.image_width);
  *height = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return 0;
}

// The encoder's output, grown in blocks. The buffer belongs to the caller, whatever happens in the
// library (its own memory destination loses track of a grown buffer when an error jumps out).
struct JpegOutput {
  jpeg_destination_mgr manager;
  unsigned char* buffer;
  size_t capacity;
};

constexpr size_t kOutputBlock = 64 * 1024;

void StartOutput(j_compress_ptr info) {
  auto* out = reinterpret_cast<JpegOutput*>(info->dest);
  out->manager.next_output_byte = out->buffer;
  out->manager.free_in_buffer = out->capacity;
}

boolean GrowOutput(j_compress_ptr info) {
  auto* out = reinterpret_cast<JpegOutput*>(info->dest);
  const size_t used = out->capacity;  // the library asks only when the buffer is full
  auto* grown = static_cast<unsigned char*>(std::realloc(out->buffer, used * 2));
  if (!grown) ERREXIT1(info, JERR_OUT_OF_MEMORY, 10);
  out->buffer = grown;
  out->capacity = used * 2;
  out->manager.next_output_byte = grown + used;
  out->manager.free_in_buffer = out->capacity - used;
  return TRUE;
}

void EndOutput(j_compress_ptr) {}

// 0 on success (the bytes in out->buffer, out->capacity - free_in_buffer of them); 1 for a
// library error.
int EncodeJpegC(const unsigned char* rgb, int width, int height, JpegErrors* errors, JpegOutput* out) {
  jpeg_compress_struct info;
  std::memset(&info, 0, sizeof info);
  info.err = &errors->manager;
  if (setjmp(errors->jump) != 0) {
    jpeg_destroy_compress(&info);
    return 1;
  }
  jpeg_create_compress(&info);
  out->manager.init_destination = StartOutput;
  out->manager.empty_output_buffer = GrowOutput;
  out->manager.term_destination = EndOutput;
  info.dest = &out->manager;
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return 0;
}

// ---- PNG -----------------------------------------------------------------------------------------

struct PngInput {
  const unsigned char* data;
  size_t size;
  size_t position;
  char message[kMessageLength];
  png_bytep row;  // kept here, not in a register, so that the error path can free it
};

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(input->message, sizeof input->message, "%s", message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep target, size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input->size - input->position) png_error(png, "the file ends too early");
  std::memcpy(target, input->data + input->position, count);
  input->position += count;
}

// 0 on success; 1 for a library error (message in input); 2 for a picture that is too large.
int ReadPngC(PngInput* input, int* width, int* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, input, PngError, PngWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 1;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    if (input->row) png_free(png, input->row);
    input->row = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  png_set_read_fn(png, input, PngRead);
  png_set_user_limits(png, 1u << 20, 1u << 20);
  png_set_chunk_malloc_max(png, 64u << 20);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (TooLarge(w, h)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 2;
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  input->row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, input->row, nullptr);
  }
  png_read_end(png, nullptr);
  png_free(png, input->row);
  input->row = nullptr;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  png_destroy_read_struct(&png, &info, nullptr);
  return 0;
}

}  // namespace

RasterImage ReadJpeg(std::string_view bytes) {
  if (bytes.empty()) throw EInvalidGraphic("JPEG picture: the file is empty");
  JpegErrors errors;
  InstallJpegErrors(errors);
  RasterImage image;
  const int result = ReadJpegC(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned long>(bytes.size()), &errors, &image.Width, &image.Height);
  if (result == 1) Fail("JPEG picture: %s", errors.message);
  if (result == 2) Fail("JPEG picture: %s", "no size, or too large to read");
  return image;
}

RasterImage ReadPng(std::string_view bytes) {
  PngInput input{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}, nullptr};
  RasterImage image;
  const int result = ReadPngC(&input, &image.Width, &image.Height);
  if (result == 1) Fail("PNG picture: %s", input.message[0] ? input.message : "cannot be read");
  if (result == 2) Fail("PNG picture: %s", "too large to read");
  return image;
}

std::string EncodeJpeg(const RasterImage& image) {
  if (TooLarge(static_cast<uint64_t>(image.Width), static_cast<uint64_t>(image.Height)) ||
      image.Rgb.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 3) {
    throw EInvalidGraphic("JPEG picture: no pixels to write");
  }
  JpegErrors errors;
  InstallJpegErrors(errors);
  JpegOutput output{};
  output.buffer = static_cast<unsigned char*>(std::malloc(kOutputBlock));
  if (!output.buffer) throw EInvalidGraphic("JPEG picture: out of memory");
  output.capacity = kOutputBlock;
  const int result = EncodeJpegC(image.Rgb.data(), image.Width, image.Height, &errors, &output);
  const std::unique_ptr<unsigned char, void (*)(void*)> owner(output.buffer, std::free);
  std::string out;
  if (result == 0) {
    out.assign(reinterpret_cast<const char*>(output.buffer), output.capacity - output.manager.free_in_buffer);
  }
  if (result != 0) Fail("JPEG picture: %s", errors.message);
  return out;
}

}  // namespace ImageCodecs
