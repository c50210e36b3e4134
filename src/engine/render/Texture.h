#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// What a render backend keeps for a texture it has uploaded (a GPU texture, for example). The texture
// owns it, so the backend's copy goes when the texture goes.
class TextureHandle {
  public:
    virtual ~TextureHandle() = default;
    // Reads the uploaded picture back into `rgba` (RGBA8, straight alpha, rows top to bottom, the
    // texture's size). False when this backend cannot.
    virtual bool ReadBack(std::vector<std::uint8_t>& rgba) const {
        (void)rgba;
        return false;
    }
    // Whether ReadBack can work at all (the texture only releases its pixels to a handle that can).
    virtual bool CanReadBack() const { return false; }
    const void* owner = nullptr;  // the backend that made it
    std::uint32_t version = 0;    // the texture version it was built from
};

// RGBA8 pixels (straight alpha, rows top to bottom) kept on the CPU. Backends upload them lazily, once
// per version, and keep the result in the texture's backend handle.
//
// Where the picture is held changes, never the picture: a large picture made at construction is kept
// run-length packed (PixelRuns.h) until its pixels are first asked for, when flat areas make that pay;
// a backend that holds the picture itself (a GPU texture) may release the CPU copy once it has
// uploaded it, so the picture is in memory once. pixels() unpacks, or reads the picture back from the
// backend, on first use. Pixels given with SetPixels (changing content) are kept as they are.
class Texture {
  public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (with a log line) when the size is not positive or the buffer is not width*height*4 bytes.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Null (with a log line) when the file cannot be read as an image.
    static std::shared_ptr<Texture> FromPng(const std::string& path);
    // Copies a cairo image surface (ARGB32 or RGB24, premultiplied) into straight RGBA. Null (with a
    // log line) for a null, failed or non-image surface.
    static std::shared_ptr<Texture> FromCairoSurface(cairo_surface_t* surface);

    // A picture still being made elsewhere (on a worker thread, or read from a cache file): the
    // texture has its final size at once and its pixels once Fill hands them over. Whatever reads the
    // pixels before that (a backend uploading it, a screenshot) calls `wait`, which returns them when
    // they are there (making them itself if nobody has started), so a pending picture is never shown
    // blank. Null (with a log line) for a size that is not positive or a missing `wait`.
    // Pixels made ready for a texture on any thread: run-length packed there when that pays (as a
    // texture made whole would be), so that handing them over on the main thread only moves them.
    struct Prepared {
        Prepared(std::vector<std::uint8_t> pixels = {}) : rgba(std::move(pixels)) {}  // as they are, unpacked
        std::vector<std::uint8_t> rgba;                                               // when not packed
        std::vector<std::uint32_t> packed;  // when packed: rgba is empty
        int width = 0, height = 0;          // what Prepare packed them for
    };
    static Prepared Prepare(int width, int height, std::vector<std::uint8_t> rgba);
    using PixelSource = std::function<Prepared()>;
    static std::shared_ptr<Texture> Pending(int width, int height, PixelSource wait);
    // A texture holding pixels made ready for it already (as kept in a cache), held as they are: packed
    // words stay packed. Pixels that do not match the size give transparent ones and a log line, as Fill.
    // Null (with a log line) for a size that is not positive.
    static std::shared_ptr<Texture> FromPrepared(int width, int height, Prepared pixels);
    // Whether the pixels are still to come.
    bool pending() const { return _held == Held::Pending; }
    // Hands the pixels of a pending texture over; ignored when it is not pending. A buffer that does
    // not match the size gives transparent pixels and a log line (the size stays, sprites are cut from it).
    void Fill(Prepared pixels) const;
    // Gets the pixels of a pending texture now (waiting for them); nothing for any other.
    void WaitForPixels() const;
    // Lets the picture go from memory (its pixels and the backend's upload) for a while it is not
    // shown: the texture is pending again, and its next reader gets it from `source`, which must make
    // the same picture. Ignored while pending or without a source.
    void Unload(PixelSource source) const;

    int width() const { return _width; }
    int height() const { return _height; }
    // The pixels; unpacked, or read back from the backend's upload when they were released, and held
    // as they are from then on. Empty, with a log line, when they were released and cannot be read back.
    const std::vector<std::uint8_t>& pixels() const;
    // For backends uploading the picture: hands its pixels to `put(firstRow, rows, pixels)` top down, in
    // bands of at most `bandRows` rows (rows * width * 4 bytes each), without changing how the texture
    // holds them. Packed pixels are unpacked a band at a time into `scratch` (a buffer the caller reuses
    // from one upload to the next), so a picture that is released once uploaded is never held unpacked,
    // not even while it is uploaded; pixels held as they are go in one band. False when there are none
    // to give (with a log line) or `put` refuses a band.
    using PixelBand = std::function<bool(int firstRow, int rows, const std::uint8_t* pixels)>;
    bool PixelsInBands(int bandRows, std::vector<std::uint8_t>& scratch, const PixelBand& put) const;
    // Whether the CPU copy is released (false again once pixels() or SetPixels brings pixels back).
    bool pixelsReleased() const { return _held == Held::Released; }
    // Bytes of CPU memory the picture takes now: all its pixels, their packing, or none when released.
    std::size_t cpuBytes() const;
    // For backends: frees the CPU copy. Only done when the backend handle holds the current version
    // and can read it back (TextureHandle::ReadBack); otherwise ignored.
    void ReleasePixels() const;
    // Replaces the pixels (and size); bumps the version so backends upload again. Ignored (with a log
    // line) when the buffer does not match the size.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique for the process's lifetime.
    std::uint64_t id() const { return _id; }
    std::uint32_t version() const { return _version; }

    std::string name;

    // For backends: the cached upload of this texture. Replacing it first brings released pixels back
    // from the old one.
    TextureHandle* backendHandle() const { return _handle.get(); }
    void SetBackendHandle(std::unique_ptr<TextureHandle> handle) const;

  private:
    int _width;
    int _height;
    enum class Held { Pixels, Packed, Released, Pending };
    // Keeps a complete buffer as prepared.
    void Hold(Prepared pixels) const;

    // Mutable: packing, releasing and reading back change where the picture is held, not the picture.
    mutable std::vector<std::uint8_t> _pixels;   // when Held::Pixels
    mutable std::vector<std::uint32_t> _packed;  // when Held::Packed
    mutable Held _held = Held::Pixels;
    mutable PixelSource _source;  // when Held::Pending
    std::uint64_t _id;
    std::uint32_t _version = 1;
    mutable std::unique_ptr<TextureHandle> _handle;
};

}  // namespace engine
