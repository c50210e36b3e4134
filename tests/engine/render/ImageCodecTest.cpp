/*
 * Tests picture encoding and decoding with files from the codec itself and with files written
 * through libpng and libjpeg, which can produce layouts the codec's own writer does not. Decoding
 * has to give 8-bit RGBA with straight alpha, four bytes to a pixel. Cut, damaged and oversized
 * files follow, where a failed decode has to return false and, for the listed bad inputs, give a
 * reason. The last test goes through Texture::FromPng to cover loading from disk and the log line
 * for a bad file.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG files of any layout, written with libpng itself (the codec only ever writes 8-bit RGBA).
struct PngLayout {
    // The tests fill this struct by position, so the order of the fields matters.
    int width = 0, height = 0, depth = 8, colour = PNG_COLOR_TYPE_RGBA;
    // Two 1-bit pixels share one byte, the first in the top bit, and a 16-bit sample takes two
    // bytes with the high one first.
    std::vector<Bytes> rows;                    // packed as the file stores them
    std::vector<png_color> palette;             // for PNG_COLOR_TYPE_PALETTE
    std::vector<png_byte> paletteAlpha;         // tRNS of a palette
    // Not owned; it has to outlive the call to WritePng.
    const png_color_16* transparent = nullptr;  // tRNS of grey or RGB
    bool interlaced = false;
    // Stops after the header chunks, so a file can claim a huge size without anyone supplying its
    // rows.
    bool headerOnly = false;
};

// Write callback for libpng. The io pointer is the vector handed to png_set_write_fn, and each
// piece is added at its end.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

Bytes WritePng(const PngLayout& layout) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colour,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and the transparency come before the pixels in a PNG, so both are set before
    // png_write_info.
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    // One call serves both kinds of transparency: a list of alphas for a palette, or a single
    // colour for grey and RGB. The kind that is not in use is empty or null.
    if (!layout.paletteAlpha.empty() || layout.transparent)
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()),
                     layout.transparent);
    png_write_info(png, info);
    if (!layout.headerOnly) {
        // This gives 7 for an interlaced file and 1 otherwise. The full set of rows is passed in
        // each time, and libpng picks out the pixels that belong to the pass.
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass) {
            for (const Bytes& row : layout.rows)
                png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// Each channel follows the position in its own way, so mixed-up rows, columns or channels show.
// The max(1, ...) avoids dividing by zero when a side is 1. Alpha falls by 3 per column, from 255
// to 189 at x 22 in the widest picture used here.
Bytes Gradient(int width, int height) {
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = static_cast<std::uint8_t>((x + y) * 4);
            p[3] = static_cast<std::uint8_t>(255 - x * 3);
        }
    }
    return rgba;
}

// A failed encode is recorded but does not stop the test; the caller goes on with whatever is in
// the result.
Bytes Encode(const RgbaImage& image, ImageFileFormat format, int quality = 90) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(EncodeImage(image, format, out, error, quality)) << error;
    return out;
}

TEST(ImageCodecTest, EveryPngLayoutBecomesStraightRgba) {
    // Only the last field, the grey level, matters for a grey picture: pixels of value 7 become
    // transparent.
    const png_color_16 grey7{0, 0, 0, 0, 7};
    // In the palette case 0b00011000 holds the 2-bit indexes 0, 1 and 2. Only two alphas are
    // given, 0 and 128, so the third entry is opaque. In the 16-bit RGBA case the high bytes of 1
    // 2, 3 4, 5 6 and 7 8 remain, giving 1, 3, 5, 7.
    struct Case {
        const char* what;
        PngLayout layout;
        Bytes want;  // RGBA of the row's pixels
    } cases[] = {
        {"grey 1 bit", {2, 1, 1, PNG_COLOR_TYPE_GRAY, {{0b10000000}}}, {255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey 8 bits with a transparent grey",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY, {{7, 200}}, {}, {}, &grey7},
         {7, 7, 7, 0, 200, 200, 200, 255}},
        {"grey 16 bits keeps the high byte",
         {2, 1, 16, PNG_COLOR_TYPE_GRAY, {{0x12, 0x34, 0xff, 0x00}}},
         {0x12, 0x12, 0x12, 255, 0xff, 0xff, 0xff, 255}},
        {"grey and alpha", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{10, 20}}}, {10, 10, 10, 20}},
        {"palette 2 bits, two entries with alpha",
         {3, 1, 2, PNG_COLOR_TYPE_PALETTE, {{0b00011000}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 128}},
         {1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255}},
        {"RGB", {1, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3}}}, {1, 2, 3, 255}},
        {"RGBA 16 bits", {1, 1, 16, PNG_COLOR_TYPE_RGBA, {{1, 2, 3, 4, 5, 6, 7, 8}}}, {1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(DecodeImage(WritePng(c.layout), image, error)) << c.what << ": " << error;
        EXPECT_EQ(image.width, c.layout.width) << c.what;
        EXPECT_EQ(image.height, 1) << c.what;
        EXPECT_EQ(image.rgba, c.want) << c.what;
    }
}

TEST(ImageCodecTest, PngKeepsEveryPixelAndJpegComesCloseAndOpaque) {
    const RgbaImage picture{23, 17, Gradient(23, 17)};
    RgbaImage back;
    std::string error;
    ASSERT_TRUE(DecodeImage(Encode(picture, ImageFileFormat::Png), back, error)) << error;
    EXPECT_EQ(back.width, 23);
    EXPECT_EQ(back.height, 17);
    // Exact bytes also show that the colours were not multiplied by alpha on the way.
    EXPECT_EQ(back.rgba, picture.rgba);

    // Interlaced files come in passes over the same rows.
    PngLayout interlaced{23, 17, 8, PNG_COLOR_TYPE_RGBA};
    // Each row is a slice of 23 * 4 = 92 bytes of the same picture, so both files must decode to
    // equal pixels.
    for (int y = 0; y < 17; ++y)
        interlaced.rows.emplace_back(picture.rgba.begin() + y * 23 * 4,
                                     picture.rgba.begin() + (y + 1) * 23 * 4);
    interlaced.interlaced = true;
    ASSERT_TRUE(DecodeImage(WritePng(interlaced), back, error)) << error;
    EXPECT_EQ(back.rgba, picture.rgba);

    const Bytes fine = Encode(picture, ImageFileFormat::Jpeg, 95);
    const Bytes coarse = Encode(picture, ImageFileFormat::Jpeg, 10);
    EXPECT_LT(coarse.size(), fine.size()) << "quality is passed on";
    ASSERT_TRUE(DecodeImage(fine, back, error)) << error;
    ASSERT_EQ(back.rgba.size(), picture.rgba.size());
    int worst = 0;
    // The colours are compared with the source as they stand, so the encoder has to drop alpha and
    // not blend with it. Blended over black, the last column's red would fall from 255 to 189, far
    // outside the tolerance.
    for (std::size_t i = 0; i < back.rgba.size(); ++i) {
        if (i % 4 == 3)
            EXPECT_EQ(back.rgba[i], 255) << "JPEG has no alpha: every pixel is opaque";
        else
            worst = std::max(worst, std::abs(back.rgba[i] - picture.rgba[i]));
    }
    EXPECT_LE(worst, 12);
}

// Print software writes CMYK JPEGs with every channel inverted (255 is no ink): they come out as RGB,
// opaque, with black ink black.
TEST(ImageCodecTest, CmykJpegBecomesOpaqueRgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer and size 0, jpeg_mem_dest allocates the memory itself, and the caller has
    // to free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = 4;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space from it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Four blocks of 4 pixels: no ink, full cyan, full black, half cyan and half black.
    const std::uint8_t inks[4][4] = {
        {255, 255, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 0}, {128, 255, 255, 128}};
    Bytes row(16 * 4);
    for (int x = 0; x < 16; ++x)
        std::copy(inks[x / 4], inks[x / 4] + 4, row.begin() + x * 4);
    // jpeg_write_scanlines moves next_scanline on, so the same row is written 8 times.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // The buffer and size are final only after this call, and the bytes are copied out before the
    // buffer is freed.
    jpeg_finish_compress(&info);
    const Bytes file(buffer, buffer + size);
    std::free(buffer);
    jpeg_destroy_compress(&info);

    RgbaImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file, image, error)) << error;
    // With 255 as no ink, each colour is its channel times black over 255. The last block gives
    // 128 * 128 / 255 = 64 for red and 255 * 128 / 255 = 128 for green and blue.
    const int want[4][4] = {{255, 255, 255, 255}, {0, 255, 255, 255}, {0, 0, 0, 255}, {64, 128, 128, 255}};
    for (int block = 0; block < 4; ++block) {
        // Reads the second pixel of each block in the top row, at x 1, 5, 9 and 13.
        const std::uint8_t* p = image.rgba.data() + (block * 4 + 1) * 4;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(p[c], want[block][c], 3) << "block " << block << " channel " << c;
    }
}

TEST(ImageCodecTest, BadBytesAreRefusedWithAReason) {
    const RgbaImage picture{8, 8, Gradient(8, 8)};
    const Bytes png = Encode(picture, ImageFileFormat::Png);
    const Bytes jpeg = Encode(picture, ImageFileFormat::Jpeg);
    Bytes badCrc = png;
    badCrc[png.size() / 2] ^= 0x5a;  // inside the compressed pixels
    Bytes hugeJpeg = jpeg;
    // The frame header (FFC0, length, precision, height, width) claims 65535 x 65535 pixels.
    for (std::size_t i = 0; i + 8 < hugeJpeg.size(); ++i) {
        if (hugeJpeg[i] == 0xff && hugeJpeg[i + 1] == 0xc0) {
            // Marker, length and precision take 5 bytes, so the height and width are at i + 5 to i
            // + 8. The loop's bound keeps this fill inside the file.
            std::fill(hugeJpeg.begin() + static_cast<std::ptrdiff_t>(i) + 5,
                      hugeJpeg.begin() + static_cast<std::ptrdiff_t>(i) + 9, 0xff);
            break;
        }
    }
    // This one has only 20000 pixels, so the case is about the length of a side. The next has
    // shorter sides but 16000 * 16000 pixels, about a gigabyte as RGBA.
    PngLayout wide{20000, 1, 8, PNG_COLOR_TYPE_RGBA};
    wide.headerOnly = true;
    PngLayout huge{16000, 16000, 8, PNG_COLOR_TYPE_RGBA};
    huge.headerOnly = true;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"neither format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8)},
        {"PNG cut in half", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
        {"PNG with damaged pixels", badCrc},
        {"PNG wider than any texture", WritePng(wide)},
        {"PNG of 256 million pixels", WritePng(huge)},
        {"JPEG marker only", {0xff, 0xd8, 0xff}},
        {"JPEG of 4 billion pixels", hugeJpeg},
    };
    for (const auto& c : cases) {
        RgbaImage image{3, 3, Bytes(36, 1)};
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, image, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Empty input must give a reason too, but is not held to this wording. The rfind from
        // position 0 tests that the text starts with the prefix.
        if (!c.bytes.empty()) {
            EXPECT_EQ(error.rfind("not a PNG or JPEG picture: ", 0), 0u) << c.what << ": " << error;
        }
    }

    Bytes out;
    std::string error;
    // A 4 by 4 picture needs 64 bytes and gets 10, so it must be refused and not read past its
    // end.
    EXPECT_FALSE(EncodeImage(RgbaImage{4, 4, Bytes(10)}, ImageFileFormat::Png, out, error));
    EXPECT_FALSE(EncodeImage(RgbaImage{}, ImageFileFormat::Jpeg, out, error));
    // The text comes from the second call, the one with an empty picture.
    EXPECT_EQ(error, "no picture to encode");
}

// Downloaded pictures are outside input: whatever a cut or a flipped byte does to a file, decoding
// ends with a picture of the file's own size or an error, never a crash (the sanitizer build checks the
// memory).
TEST(ImageCodecTest, CutAndDamagedFilesNeverCrash) {
    const RgbaImage picture{12, 9, Gradient(12, 9)};
    for (const Bytes& file :
         {Encode(picture, ImageFileFormat::Png), Encode(picture, ImageFileFormat::Jpeg)}) {
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            RgbaImage image;
            std::string error;
            // A cut may still decode, but then the picture must have its full size. After a
            // failure no half-filled pixels may be left behind.
            if (DecodeImage(std::span(file.data(), cut), image, error)) {
                EXPECT_EQ(image.rgba.size(), 12u * 9u * 4u);
            } else {
                EXPECT_TRUE(image.rgba.empty());
            }
        }
        for (std::size_t at = 0; at < file.size(); ++at) {
            Bytes damaged = file;
            // The flipped bits change with the position: 0x81 for the first byte, 0x82 for the
            // second.
            damaged[at] ^= static_cast<std::uint8_t>(0x81 + at);
            RgbaImage image;
            std::string error;
            if (DecodeImage(damaged, image, error)) {
                // Damage to the header can change the size, so the pixels are checked against the
                // decoded width and height and not against 12 by 9.
                EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
            }
        }
    }
}

TEST(ImageCodecTest, ImageFilesLoadAsTexturesOrSayWhyNot) {
    const TempDir temp;  // a folder of this run's own, so runs of the test at the same time keep apart
    const std::filesystem::path dir = temp.path();
    std::filesystem::create_directories(dir);
    const RgbaImage picture{5, 4, Gradient(5, 4)};
    const auto write = [&](const char* name, const Bytes& bytes) {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // its path is handed out for reading.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    const std::string png = write("ok.png", Encode(picture, ImageFileFormat::Png));
    const std::string jpeg = write("ok.jpg", Encode(picture, ImageFileFormat::Jpeg));
    const std::string text = write("text.png", Bytes{'h', 'e', 'l', 'l', 'o'});

    auto texture = Texture::FromPng(png);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels(), picture.rgba);
    // FromPng takes a JPEG as well. Its pixels are lossy, so only the width is compared.
    texture = Texture::FromPng(jpeg);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 5);
    {
        LogCapture log;
        EXPECT_EQ(Texture::FromPng(text), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find("text.png"), std::string::npos) << line;
        EXPECT_NE(line.find("not a PNG or JPEG picture"), std::string::npos) << line;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
