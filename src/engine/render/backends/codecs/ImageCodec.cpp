/*
 * Turns PNG or JPEG bytes into RGBA8 pixels and back by handing the work to a codec. Decoding
 * picks the codec from the data's first bytes, encoding from the caller's `format`. A codec
 * answers with a reason, empty on success, which goes into `error` behind a prefix.
 */
#include "engine/render/ImageCodec.h"

#include "engine/render/backends/codecs/ImageCodecs.h"

namespace engine {

namespace codecs {

const char* SizeProblem(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0)
        return "the picture has no pixels";
    if (width > kMaxSide || height > kMaxSide)
        return "the picture is more than 16384 pixels wide or high";
    // Both sides are at most 16384 here, so the product stays within 2^28 and cannot overflow.
    // 8192 x 4096 is exactly the limit and passes; 8192 x 4097 is refused.
    if (width * height > kMaxPixels)
        return "the picture has more than 32 million pixels";
    return nullptr;
}

}  // namespace codecs

bool DecodeImage(std::span<const std::uint8_t> bytes, RgbaImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    std::string why;
    if (codecs::LooksLikePng(bytes))
        why = codecs::DecodePng(bytes, out);
    else if (codecs::LooksLikeJpeg(bytes))
        why = codecs::DecodeJpeg(bytes, out);
    else
        why = "the data starts like neither";
    if (why.empty())
        return true;
    error = "not a PNG or JPEG picture: " + why;
    return false;
}

bool EncodeImage(const RgbaImage& image, ImageFileFormat format, std::vector<std::uint8_t>& out,
                 std::string& error, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to encode";
        return false;
    }
    // Rows lie without padding, as the size check above requires: 3 x 2 pixels are 24 bytes, 12 a
    // row.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    const std::string why =
        format == ImageFileFormat::Png
            ? codecs::EncodePng(image.rgba.data(), image.width, image.height, stride, out)
            : codecs::EncodeJpeg(image.rgba.data(), image.width, image.height, stride, quality, out);
    if (why.empty())
        return true;
    error = "cannot encode the picture: " + why;
    return false;
}

}  // namespace engine
