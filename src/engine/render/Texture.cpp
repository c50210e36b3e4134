/*
 * Keeps a picture's RGBA8 pixels in one of four states, tracked by _held: plain bytes, packed
 * runs, released to the backend's handle, or pending on a source. Pixels given at creation or by a
 * source go through Prepare, which packs large flat pictures, and Hold, which stores the result
 * and sets the state. pixels() turns the other states back into plain bytes, while PixelsInBands
 * can read packed runs piecewise. Even const methods change the state, and no lock guards it, so
 * calls on one texture must not overlap between threads.
 */
#include "engine/render/Texture.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/PixelRuns.h"

namespace engine {

namespace {

// Relaxed order is enough because only uniqueness matters. Counting starts at 1, as RenderSystem
// uses 0 for an item without a texture.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The signs are tested before the cast, which would turn a negative width into a huge one; casting
// first also keeps the product out of int. A 2x3 picture needs 24 bytes.
bool SizeMatches(int width, int height, std::size_t bytes) {
    return width > 0 && height > 0 && bytes == static_cast<std::size_t>(width) * height * 4;
}

// Pictures smaller than this are kept as they are: packing them saves too little to matter.
constexpr std::size_t kPackFromBytes = 16 * 1024;

// Undoes premultiplication of one channel, rounding to nearest.
std::uint8_t Unpremultiply(std::uint32_t c, std::uint32_t a) {
    if (a == 0)
        return 0;
    // Adding a / 2 rounds to nearest: c 64 with a 128 gives (16320 + 64) / 128 = 128. A channel
    // larger than its alpha would exceed 255 and is capped below.
    const std::uint32_t v = (c * 255 + a / 2) / a;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

// Does not check the buffer against the size. Pending and FromPrepared rely on this to start from
// an empty one.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _id(NextTextureId()) {
    Hold(Prepare(width, height, std::move(rgba)));
}

Texture::Prepared Texture::Prepare(int width, int height, std::vector<std::uint8_t> rgba) {
    Prepared out(std::move(rgba));
    // A buffer of the wrong size is returned unpacked, so a packed result from here has matching
    // dimensions recorded with it.
    if (out.rgba.size() < kPackFromBytes || !SizeMatches(width, height, out.rgba.size()))
        return out;
    // A 100x100 picture is 40000 bytes, so the packed form is kept at 5000 words or fewer.
    std::vector<std::uint32_t> packed = PackPixelRuns(out.rgba);
    // Only worth it when it halves the picture (the flat areas of drawn art do far better).
    if (packed.size() * 4 * 2 > out.rgba.size())
        return out;
    out.packed = std::move(packed);
    out.width = width;
    out.height = height;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(out.rgba);
    return out;
}

void Texture::Hold(Prepared pixels) const {
    // An empty packed list means the pixels are in rgba. Either branch frees the other form, so
    // only one is held.
    if (!pixels.packed.empty()) {
        _packed = std::move(pixels.packed);
        std::vector<std::uint8_t>().swap(_pixels);
        _held = Held::Packed;
        return;
    }
    _pixels = std::move(pixels.rgba);
    std::vector<std::uint32_t>().swap(_packed);
    _held = Held::Pixels;
}

std::shared_ptr<Texture> Texture::Pending(int width, int height, PixelSource wait) {
    if (width <= 0 || height <= 0 || !wait) {
        Log::Error("Texture: a pending picture needs a positive size and a source, not " +
                   std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{});
    // The constructor has marked the empty buffer as Held::Pixels, so the state is corrected by
    // hand. The size is known from now on; the source runs when the pixels are first needed.
    texture->_held = Held::Pending;
    texture->_source = std::move(wait);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPrepared(int width, int height, Prepared pixels) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture: a picture needs a positive size, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{});
    // Fill ignores a texture that is not pending, so the state must be set before the call.
    texture->_held = Held::Pending;
    texture->Fill(std::move(pixels));
    return texture;
}

void Texture::Fill(Prepared pixels) const {
    // A late or second delivery is dropped, so it cannot replace pixels set in the meantime.
    if (_held != Held::Pending)
        return;
    _source = nullptr;  // lets go of the job that made the pixels
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    // The number of packed words does not tell how many pixels they make, so packed input is
    // judged by its recorded size.
    const bool fits = pixels.packed.empty() ? pixels.rgba.size() == count * 4
                                            : pixels.width == _width && pixels.height == _height;
    if (!fits) {
        Log::Error("Texture: the picture made for \"" + name + "\" does not have " + std::to_string(_width) +
                   "x" + std::to_string(_height) + " pixels; shown transparent");
        // Zeroed pixels of the full size keep the promise that a filled texture has width * height
        // * 4 bytes.
        Hold(Prepared(std::vector<std::uint8_t>(count * 4, 0)));
        return;
    }
    // A buffer handed over as it is still gets packed when that pays.
    Hold(pixels.packed.empty() ? Prepare(_width, _height, std::move(pixels.rgba)) : std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture: pixel buffer of " + std::to_string(rgba.size()) + " bytes does not match " +
                   std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!LoadImageRgba(path, w, h, rgba))
        return nullptr;
    auto texture = FromPixels(w, h, std::move(rgba));
    if (texture)
        texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::FromCairoSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        Log::Error("Texture: not a usable cairo image surface");
        return nullptr;
    }
    // Cairo may still have drawing outstanding; flushing brings it into the memory read below.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        Log::Error("Texture: cairo surface format " + std::to_string(static_cast<int>(format)) +
                   " is not ARGB32 or RGB24");
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (w <= 0 || h <= 0 || !data) {
        Log::Error("Texture: empty cairo surface");
        return nullptr;
    }
    // The top byte of an RGB24 word is undefined, so alpha is taken as 255, which also makes
    // Unpremultiply return each channel unchanged.
    const bool opaque = format == CAIRO_FORMAT_RGB24;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y) {
        // Rows are found through the stride, which may be larger than w * 4.
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            // Native-endian 32-bit words 0xAARRGGBB.
            std::uint32_t px;
            std::memcpy(&px, row + x * 4, 4);
            const std::uint32_t a = opaque ? 255 : (px >> 24);
            *out++ = Unpremultiply((px >> 16) & 0xff, a);
            *out++ = Unpremultiply((px >> 8) & 0xff, a);
            *out++ = Unpremultiply(px & 0xff, a);
            *out++ = static_cast<std::uint8_t>(a);
        }
    }
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture: new pixel buffer does not match " + std::to_string(width) + "x" +
                   std::to_string(height) + "; kept the old pixels");
        return;
    }
    _width = width;
    _height = height;
    // Replacement pixels are stored plain, without going through Prepare.
    _pixels = std::move(rgba);
    std::vector<std::uint32_t>().swap(_packed);
    _held = Held::Pixels;
    // Any pending source is dropped along with the pending state, so its picture is not asked for
    // later.
    _source = nullptr;
    // Marks a backend handle made for the old pixels as out of date and lets RenderSystem notice
    // the change.
    ++_version;
}

void Texture::SetBackendHandle(std::unique_ptr<TextureHandle> handle) const {
    if (_held == Held::Released)
        pixels();  // the old handle may hold the only copy
    _handle = std::move(handle);
}

void Texture::WaitForPixels() const {
    if (_held != Held::Pending)
        return;
    // Moved out first: Fill lets go of the source, and the source may be what holds the pixels.
    PixelSource source = std::move(_source);
    Fill(source());
}

void Texture::Unload(PixelSource source) const {
    // A texture still pending keeps its first source, and without a source there would be no way
    // to get the pixels back.
    if (_held == Held::Pending || !source)
        return;
    // The backend's copy goes as well. _version is not raised, so the source must deliver the same
    // picture: RenderSystem will treat it as unchanged.
    _handle.reset();
    std::vector<std::uint8_t>().swap(_pixels);
    std::vector<std::uint32_t>().swap(_packed);
    _held = Held::Pending;
    _source = std::move(source);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    WaitForPixels();
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    if (_held == Held::Packed) {
        // If unpacking fails, _pixels stays empty as Hold left it. The words are dropped either
        // way, so later calls return the empty buffer without logging again.
        if (!UnpackPixelRuns(_packed, count, _pixels))
            Log::Error("Texture: the packed pixels of \"" + name + "\" do not unpack");
        std::vector<std::uint32_t>().swap(_packed);
        _held = Held::Pixels;
    } else if (_held == Held::Released) {
        std::vector<std::uint8_t> back;
        // A handle of another version holds a different picture and is not read. On failure the
        // state stays Released, so the next call tries again.
        if (_handle && _handle->version == _version && _handle->ReadBack(back) &&
            SizeMatches(_width, _height, back.size())) {
            _pixels = std::move(back);
            _held = Held::Pixels;
        } else {
            Log::Error("Texture: the pixels of \"" + name + "\" were released and cannot be read back");
        }
    }
    return _pixels;
}

bool Texture::PixelsInBands(int bandRows, std::vector<std::uint8_t>& scratch, const PixelBand& put) const {
    WaitForPixels();
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    // Plain, released and just delivered unpacked pixels go out as a single band of all rows,
    // ignoring bandRows and scratch.
    if (_held != Held::Packed) {
        const std::vector<std::uint8_t>& held = pixels();
        return held.size() == count * 4 && count > 0 && put(0, _height, held.data());
    }
    // At least one row per band keeps the loop advancing. With height 100 and bandRows 32, the
    // bands start at 0, 32, 64 and 96, the last with 4 rows.
    const int rows = std::clamp(bandRows, 1, std::max(1, _height));
    const std::size_t bandBytes = static_cast<std::size_t>(rows) * _width * 4;
    // The buffer only grows, so it may be longer than the band; `put` must go by the row count it
    // is given.
    if (scratch.size() < bandBytes)
        scratch.resize(bandBytes);
    // The reader refers to _packed directly, so `put` must not call pixels() on this texture,
    // which would empty the words during the loop.
    PixelRunReader reader(_packed);
    for (int y = 0; y < _height; y += rows) {
        const int n = std::min(rows, _height - y);
        if (!reader.Read(static_cast<std::size_t>(n) * _width, scratch.data())) {
            Log::Error("Texture: the packed pixels of \"" + name + "\" do not unpack");
            return false;
        }
        if (!put(y, n, scratch.data()))
            return false;
    }
    // Words left over mean the packing is longer than the picture. By then every band has been
    // passed to `put`, so a false result does not mean nothing was delivered.
    if (!reader.Finished()) {
        Log::Error("Texture: the packed pixels of \"" + name + "\" do not unpack");
        return false;
    }
    return count > 0;
}

std::size_t Texture::cpuBytes() const {
    // Counts the bytes in use, not vector capacity; pixels held by a handle or a pending source
    // count as zero.
    switch (_held) {
        case Held::Pixels:
            return _pixels.size();
        case Held::Packed:
            return _packed.size() * sizeof(std::uint32_t);
        case Held::Released:
        case Held::Pending:
            break;
    }
    return 0;
}

void Texture::ReleasePixels() const {
    // The pixels are dropped only if the handle can return this very version. After SetPixels
    // moves the version from 3 to 4, a handle at 3 is refused, since the new pixels exist only
    // here.
    if (_held == Held::Released || _held == Held::Pending || !_handle || _handle->version != _version ||
        !_handle->CanReadBack())
        return;
    std::vector<std::uint8_t>().swap(_pixels);
    std::vector<std::uint32_t>().swap(_packed);
    _held = Held::Released;
}

}  // namespace engine
