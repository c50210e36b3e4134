#pragma once

#include <cstdint>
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
    const void* owner = nullptr;  // the backend that made it
    std::uint32_t version = 0;    // the texture version it was built from
};

// RGBA8 pixels (straight alpha, rows top to bottom) kept on the CPU. Backends upload them lazily, once
// per version, and keep the result in the texture's backend handle.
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

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Replaces the pixels (and size); bumps the version so backends upload again. Ignored (with a log
    // line) when the buffer does not match the size.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique for the process's lifetime.
    std::uint64_t id() const { return _id; }
    std::uint32_t version() const { return _version; }

    std::string name;

    // For backends: the cached upload of this texture.
    TextureHandle* backendHandle() const { return _handle.get(); }
    void SetBackendHandle(std::unique_ptr<TextureHandle> handle) const { _handle = std::move(handle); }

  private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint32_t _version = 1;
    mutable std::unique_ptr<TextureHandle> _handle;
};

}  // namespace engine
