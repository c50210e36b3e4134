/*
 * Decodes PNG and JPEG bytes to RGBA8 rows without padding, and encodes such rows again, with an
 * SDL surface as the step between. Decoding reads the caller's bytes through a memory stream.
 * Encoding writes through a custom SDL_RWops whose callbacks find their VectorSink in
 * `hidden.unknown.data1` and store into the caller's vector.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/render/ImageCodec.h"

// PNG and JPEG through SDL_image. The format libraries are started once, before any thread decodes
// (SDL_image starts them lazily otherwise, which is not safe from two threads at once).
namespace engine {
namespace {

void StartFormats() {
    // A thread that arrives during the first call waits in call_once until IMG_Init has returned.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Appends what SDL writes to a growing byte vector.
struct VectorSink {
    static Sint64 Size(SDL_RWops*) { return -1; }
    // The position may pass the end; the vector only grows at the next write.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        auto& self = *static_cast<VectorSink*>(rw->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? self.pos
                                              : Sint64(self.bytes->size());
        if (base + offset < 0)
            return -1;
        self.pos = base + offset;
        return self.pos;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto& self = *static_cast<VectorSink*>(rw->hidden.unknown.data1);
        const size_t n = size * count;
        // Grows only when the write ends past the current size, so going back overwrites in place.
        // With 4 bytes held and the position at 10, writing 3 bytes resizes to 13 and leaves zeros
        // in 4 to 9.
        if (self.bytes->size() < static_cast<size_t>(self.pos) + n)
            self.bytes->resize(static_cast<size_t>(self.pos) + n);
        std::memcpy(self.bytes->data() + self.pos, data, n);
        self.pos += static_cast<Sint64>(n);
        return count;
    }
    // Nothing to free: the sink is a local of EncodeImage, which also frees the SDL_RWops.
    static int Close(SDL_RWops*) { return 0; }

    std::vector<std::uint8_t>* bytes;
    Sint64 pos = 0;
};

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, RgbaImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    StartFormats();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL_image close the stream, on failure too.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a PNG or JPEG picture: ") + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = converted->w;
    out.height = converted->h;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    SDL_LockSurface(converted);
    // Copied row by row because `pitch` may be larger than the row's pixel bytes.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool EncodeImage(const RgbaImage& image, ImageFileFormat format, std::vector<std::uint8_t>& out,
                 std::string& error, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to encode";
        return false;
    }
    StartFormats();
    // The surface borrows the image's pixels instead of copying them, so it must not outlive
    // `image`.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    out.clear();
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = &VectorSink::Size;
    rw->seek = &VectorSink::Seek;
    rw->read = &VectorSink::Read;
    rw->write = &VectorSink::Write;
    rw->close = &VectorSink::Close;
    rw->hidden.unknown.data1 = &sink;
    int result = -1;
    if (format == ImageFileFormat::Png) {
        // The 0 leaves the stream open, so it is freed by hand below, whatever the result.
        result = IMG_SavePNG_RW(surface, rw, 0);
    } else {
        // JPEG has no alpha: the picture goes out as RGB.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        result = rgb ? IMG_SaveJPG_RW(rgb, rw, 0, quality) : -1;
        if (rgb)
            SDL_FreeSurface(rgb);
    }
    SDL_FreeRW(rw);
    SDL_FreeSurface(surface);
    if (result != 0 || out.empty()) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return true;
}

// Frees SDL's thread-local data of the calling thread, such as its error text, so it must run on
// the thread that used the codec. Threads SDL did not create need this before they end.
void ReleaseImageThreadState() {
    SDL_TLSCleanup();
}

}  // namespace engine
