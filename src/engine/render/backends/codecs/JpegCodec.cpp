#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "engine/render/backends/codecs/ImageCodecs.h"

// JPEG through libjpeg. libjpeg reports a fatal error through error_exit, which must not return: it
// longjmps back to the call that started the work. So the library's state and everything it changes
// live in a plain struct of the caller (JpegJob), and each setjmp sits in a function that holds no
// object with a destructor.
namespace engine::codecs {
namespace {

struct JpegErrors {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is also a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatal(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a picture cut short is finished in grey, a damaged marker is skipped) leave a usable
// picture, as they always have; libjpeg would print them on standard error.
void Silent(j_common_ptr) {}

void UseErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnFatal;
    errors.manager.output_message = Silent;
    errors.message[0] = '\0';
}

struct DecodeJob {
    jpeg_decompress_struct info;
    JpegErrors errors;
    bool cmyk = false;
};

bool RunDecode(DecodeJob& job, std::span<const std::uint8_t> bytes, RgbaImage& out) {
    job.info.err = &job.errors.manager;
    UseErrors(job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    jpeg_create_decompress(&job.info);
    jpeg_mem_src(&job.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&job.info, TRUE);
    if (const char* tooBig = SizeProblem(job.info.image_width, job.info.image_height)) {
        std::snprintf(job.errors.message, sizeof job.errors.message, "%s", tooBig);
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    // Four-channel pictures (CMYK, as print software writes them) are converted below; everything else
    // the library turns into RGB, written straight into RGBA rows with an opaque alpha.
    job.cmyk = job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    job.info.out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&job.info);
    const std::size_t width = job.info.output_width;
    const std::size_t height = job.info.output_height;
    if (job.info.output_components != 4) {
        std::snprintf(job.errors.message, sizeof job.errors.message, "unexpected pixel layout");
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    bool sized = true;
    try {
        out.rgba.assign(width * height * 4, 0);
    } catch (...) {
        sized = false;
    }
    if (!sized) {
        std::snprintf(job.errors.message, sizeof job.errors.message, "out of memory");
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    while (job.info.output_scanline < height) {
        JSAMPROW row = out.rgba.data() + width * 4 * job.info.output_scanline;
        jpeg_read_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_decompress(&job.info);
    jpeg_destroy_decompress(&job.info);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

struct EncodeJob {
    jpeg_compress_struct info;
    JpegErrors errors;
    unsigned char* buffer = nullptr;  // grown by the library with malloc
    unsigned long size = 0;
};

bool RunEncode(EncodeJob& job, const std::uint8_t* rgba, int width, int height, std::size_t stride,
               int quality) {
    job.info.err = &job.errors.manager;
    UseErrors(job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_compress(&job.info);
        return false;
    }
    jpeg_create_compress(&job.info);
    jpeg_mem_dest(&job.info, &job.buffer, &job.size);
    job.info.image_width = static_cast<JDIMENSION>(width);
    job.info.image_height = static_cast<JDIMENSION>(height);
    // The library reads RGBA rows and drops the alpha itself.
    job.info.input_components = 4;
    job.info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&job.info);
    jpeg_set_quality(&job.info, quality, TRUE);
    jpeg_start_compress(&job.info, TRUE);
    while (job.info.next_scanline < job.info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(rgba) + stride * job.info.next_scanline;
        jpeg_write_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_compress(&job.info);
    jpeg_destroy_compress(&job.info);
    return true;
}

// libjpeg hands CMYK out as Adobe software writes it, with every channel inverted: 255 is no ink.
void CmykToRgba(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned k = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

std::string DecodeJpeg(std::span<const std::uint8_t> bytes, RgbaImage& out) {
    DecodeJob job;
    if (!RunDecode(job, bytes, out)) {
        out = RgbaImage{};
        return job.errors.message[0] ? job.errors.message : "libjpeg error";
    }
    if (job.cmyk)
        CmykToRgba(out.rgba);
    return {};
}

std::string EncodeJpeg(const std::uint8_t* rgba, int width, int height, std::size_t stride, int quality,
                       std::vector<std::uint8_t>& out) {
    out.clear();
    EncodeJob job;
    const bool ok = RunEncode(job, rgba, width, height, stride, quality);
    if (ok)
        out.assign(job.buffer, job.buffer + job.size);
    std::free(job.buffer);
    if (!ok)
        return job.errors.message[0] ? job.errors.message : "libjpeg error";
    return {};
}

}  // namespace engine::codecs
