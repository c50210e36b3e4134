#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/render/backends/codecs/ImageCodecs.h"

// PNG through libpng. libpng reports errors by longjmp out of its callbacks, so everything the jumped-over
// frames touch is plain data kept by the caller (PngJob), and each setjmp sits in a function that holds
// no object with a destructor.
namespace engine::codecs {
namespace {

struct PngJob {
    char error[160] = {};
    // Reading: the bytes and how far libpng has read them.
    const std::uint8_t* in = nullptr;
    std::size_t inSize = 0;
    std::size_t inAt = 0;
    // Writing: where the file goes, and whether a write failed for want of memory.
    std::vector<std::uint8_t>* out = nullptr;
};

void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// A damaged ancillary chunk or the like: libpng skips it and the picture still decodes, as before.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->inSize - job->inAt < length)
        png_error(png, "the data ends before the picture does");
    std::memcpy(data, job->in + job->inAt, length);
    job->inAt += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        job->out->insert(job->out->end(), data, data + length);
    } catch (...) {
        grown = false;
    }
    if (!grown)
        png_error(png, "out of memory");
}

void FlushBytes(png_structp) {}

// Reads the picture as RGBA8 into `out` (sized here). False with job.error set.
bool RunDecode(PngJob& job, RgbaImage& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job.error, sizeof job.error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, &job, ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (const char* tooBig = SizeProblem(width, height))
        png_error(png, tooBig);
    // Every layout becomes 8-bit RGBA: palettes and small grey depths expanded, a transparent colour made
    // alpha, 16 bits cut to their high byte, grey copied to all three channels, opaque pixels given 255.
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "unexpected row layout");
    bool sized = true;
    try {
        out.rgba.assign(rowBytes * height, 0);
    } catch (...) {
        sized = false;
    }
    if (!sized)
        png_error(png, "out of memory");
    // An interlaced picture comes in several passes over the same rows.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, out.rgba.data() + rowBytes * y, nullptr);
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool RunEncode(PngJob& job, const std::uint8_t* rgba, int width, int height, std::size_t stride) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job.error, sizeof job.error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &job, WriteBytes, FlushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + stride * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::string DecodePng(std::span<const std::uint8_t> bytes, RgbaImage& out) {
    PngJob job;
    job.in = bytes.data();
    job.inSize = bytes.size();
    if (RunDecode(job, out))
        return {};
    out = RgbaImage{};
    return job.error;
}

std::string EncodePng(const std::uint8_t* rgba, int width, int height, std::size_t stride,
                      std::vector<std::uint8_t>& out) {
    out.clear();
    PngJob job;
    job.out = &out;
    if (RunEncode(job, rgba, width, height, stride))
        return {};
    out.clear();
    return job.error;
}

}  // namespace engine::codecs
