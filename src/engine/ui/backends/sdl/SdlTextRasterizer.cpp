/*
 * Renders text to RGBA pixels with SDL_ttf. RasterizeText takes the regular or bold face from a
 * library built on first use, sets the size on it, draws in white and copies the surface into a
 * tightly packed buffer. OpenFonts builds the library ahead of the first render. Size and wrap
 * alignment are state on the shared fonts, so renders must not overlap across threads.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The two faces, opened on first use and kept for the process (TTF needs no display). The size is
// set per render, so one open font serves every size.
class FontLibrary {
  public:
    static FontLibrary& Get() {
        static FontLibrary library;
        return library;
    }
    TTF_Font* Font(bool bold) { return bold ? _bold : _regular; }

  private:
    FontLibrary() {
        // An SDL_ttf that is already running is not started again. On failure both faces stay
        // null, and since the library is built once there is no retry: later renders return false.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("Text: font engine failed to start: ") + TTF_GetError());
            return;
        }
        _regular = Open(kRegularPath);
        _bold = Open(kBoldPath);
    }
    static TTF_Font* Open(const char* path) {
        // 32 is a starting size; RasterizeText sets the one it needs before rendering.
        TTF_Font* f = TTF_OpenFont(path, 32);
        if (!f)
            Log::Error(std::string("Text: cannot open font ") + path + ": " + TTF_GetError());
        return f;
    }
    // Fonts live until the process ends: closing them in a static destructor after SDL_ttf has
    // been shut down elsewhere would be unsafe, and the OS reclaims them anyway.
    TTF_Font* _regular = nullptr;
    TTF_Font* _bold = nullptr;
};

int WrappedAlignOf(TextAlign align) {
    switch (align) {
        case TextAlign::TopLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::BottomLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::TopRight:
        case TextAlign::MiddleRight:
        case TextAlign::BottomRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

void OpenFonts() {
    FontLibrary::Get();
}

bool RasterizeText(const std::string& text, int pixelSize, bool bold, TextAlign align, RasterizedText& out) {
    // Clearing first means an early return leaves no pixels from a previous call.
    out = {};
    if (text.empty() || pixelSize <= 0)
        return false;
    TTF_Font* font = FontLibrary::Get().Font(bold);
    if (!font)
        return false;
    if (TTF_SetFontSize(font, pixelSize) != 0) {
        Log::Error(std::string("Text: cannot set font size: ") + TTF_GetError());
        return false;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    // Wrap length 0 breaks at newlines only, so long lines are not wrapped. Alignment matters just
    // here, where lines can differ in width.
    if (text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, WrappedAlignOf(align));
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    } else {
        rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!rendered) {
        Log::Error(std::string("Text: cannot render text: ") + TTF_GetError());
        return false;
    }
    // RGBA32 is R, G, B, A in byte order on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        Log::Error(std::string("Text: cannot convert text pixels: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    // Surface rows may be padded, so pitch can exceed width * 4; copying by row drops the padding.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * y, src + static_cast<std::size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out.width > 0 && out.height > 0;
}

}  // namespace engine
