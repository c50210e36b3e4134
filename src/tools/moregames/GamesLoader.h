#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/routine/Routine.h"
#include "tools/moregames/Catalogue.h"
#include "tools/moregames/CatalogueHttp.h"

namespace engine {
class Component;
class Texture;
}  // namespace engine

namespace NEB::Tools::MoreGames {

// Fetches the catalogue of the maker's other games once per run from ROOT_LINK + "/api/v1.0/games",
// keeps it in memory, and downloads the game images, resampled to a fixed size.
//
// Its routines run on the host component the page registers (they stop when it goes) and poll their
// requests every 10 ms; a picture is decoded and resampled on a worker thread while the frames go on,
// and only made into a texture on the main thread. The scene sets ROOT_LINK, the HTTP client and the
// request timeout.
class GamesLoader {
  public:
    using Catalogue = std::shared_ptr<const APIGames>;
    using DataCallback = std::function<void(Catalogue games, bool isNew)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    using TextureRef = std::shared_ptr<engine::Texture>;
    using ImageCallback = std::function<void(TextureRef texture)>;

    static inline std::string ROOT_LINK;  // the web root: scheme and host, no trailing slash
    static std::string GAMES_LINK() { return ROOT_LINK + "/api/v1.0/games"; }
    static inline Catalogue apidata;  // the last parsed catalogue

    static inline IHttpGetClient* http = nullptr;
    static inline engine::Component* host = nullptr;
    static inline double requestTimeout = 10;  // seconds, per request

    // Answers from memory (isNew false) when a catalogue with games is held; otherwise fetches it. A
    // failed request, or a body that is no catalogue, calls `error` instead.
    static engine::Routine LoadGamesData(DataCallback callback, ErrorCallback error);
    // Replaces apidata with the parsed text; none (apidata cleared), with `error` set, when it is no
    // catalogue.
    static Catalogue ParseApiData(const std::string& json, std::string& error);
    static void ClearApiData() { apidata = nullptr; }

    // Downloads, decodes and resamples a picture (newsize > 0) and calls OnLoad with it, or with none
    // when any step fails.
    static engine::Routine LoadImage(std::string url, ImageCallback OnLoad, int newsize);
    // Starts LoadImage on the host; false when there is no host.
    static bool StartLoadImage(std::string url, ImageCallback OnLoad, int newsize);

    // The work of one picture off the main thread: decode, then resample to newsize x newsize when
    // newsize > 0. An empty picture when the bytes are no PNG or JPEG.
    static engine::RgbaImage DecodeAndScale(std::span<const std::uint8_t> data, int newsize,
                                            std::string& error);
    // A texture from decoded pixels (main thread); none for an empty picture.
    static TextureRef ConvertToTexture(engine::RgbaImage image);
    // Samples the source bilinearly at (x / targetWidth, y / targetHeight) for every target pixel; the
    // aspect ratio is not kept.
    static engine::RgbaImage ScaleTexture(const engine::RgbaImage& source, int targetWidth, int targetHeight);

  private:
    static engine::Routine LoadImageDataAsync(std::string url, std::shared_ptr<std::string> bytes,
                                              std::shared_ptr<bool> ok);
};

}  // namespace NEB::Tools::MoreGames
