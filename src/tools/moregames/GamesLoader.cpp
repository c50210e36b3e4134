/*
 * Fetches the games catalogue and the pictures through polled HTTP requests, inside routines that
 * suspend between polls. LoadGamesData answers from apidata or fetches, parses and stores there.
 * LoadImage chains the download, a decode on a worker thread and the making of the texture on the
 * routine's own thread, then reports through its callback. The static root link, client, host and
 * timeout are shared by all of it and must be set before a load starts.
 */
#include "tools/moregames/GamesLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace NEB::Tools::MoreGames {
namespace {

constexpr float kPollSeconds = 0.01f;

// A zero wait only asks for the state, so the frame is not held up.
bool Ready(const std::future<engine::RgbaImage>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// Readers hold the catalogue through a shared pointer to const, so replacing or clearing apidata
// leaves a catalogue they already have intact.
GamesLoader::Catalogue GamesLoader::ParseApiData(const std::string& json, std::string& error) {
    apidata = nullptr;
    std::optional<APIGames> parsed = ParseCatalogue(json, error);
    if (!parsed)
        return nullptr;
    apidata = std::make_shared<const APIGames>(std::move(*parsed));
    return apidata;
}

// A run that reaches its end makes one of the two calls, if it was given: `callback` with a
// catalogue or `error` with a text. MoreGames relies on this to lower its loading flag.
engine::Routine GamesLoader::LoadGamesData(DataCallback callback, ErrorCallback error) {
    // A held catalogue without games does not count as an answer and is fetched again.
    if (apidata && !apidata->games.empty()) {
        if (callback)
            callback(apidata, false);
        co_return;
    }
    if (!http) {
        if (error)
            error("no HTTP client");
        co_return;
    }
    std::unique_ptr<IHttpGetRequest> request = http->Get(GAMES_LINK(), requestTimeout);
    // Both outcomes end the wait, since isDone() stays false for a failed request.
    while (!request->isDone() && !request->failed())
        co_await engine::WaitRealSeconds{kPollSeconds};
    if (request->failed()) {
        if (error)
            error(request->error());
        co_return;
    }
    std::string parseError;
    Catalogue games = ParseApiData(request->body(), parseError);
    if (!games) {
        // Reported like a failed request: the page stops waiting and shows its error.
        if (error)
            error(parseError);
        co_return;
    }
    if (callback)
        callback(games, true);
}

// Hands its result back through the shared `bytes` and `ok`, which the awaiting routine holds too.
// The address is taken by value because the coroutine outlives the call that started it. On
// failure `ok` stays false and `bytes` is not written.
engine::Routine GamesLoader::LoadImageDataAsync(std::string url, std::shared_ptr<std::string> bytes,
                                                std::shared_ptr<bool> ok) {
    *ok = false;
    if (!http)
        co_return;
    std::unique_ptr<IHttpGetRequest> request = http->Get(url, requestTimeout);
    while (!request->isDone() && !request->failed())
        co_await engine::WaitRealSeconds{kPollSeconds};
    if (request->failed())
        co_return;
    *bytes = request->body();
    *ok = true;
}

// OnLoad is called on failure as well, with a null texture; GameData needs that call to end its
// loading state and release the callbacks that wait.
engine::Routine GamesLoader::LoadImage(std::string url, ImageCallback OnLoad, int newsize) {
    auto bytes = std::make_shared<std::string>();
    auto ok = std::make_shared<bool>(false);
    co_await LoadImageDataAsync(url, bytes, ok);
    TextureRef texture;
    if (*ok && !bytes->empty()) {
        // The worker holds its own reference to the bytes. Destroying this coroutine during the
        // decode waits for the worker to finish, because a future from std::async joins in its
        // destructor.
        std::future<engine::RgbaImage> work = std::async(std::launch::async, [bytes, newsize] {
            std::string ignored;
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
            return DecodeAndScale({data, bytes->size()}, newsize, ignored);
        });
        while (!Ready(work))
            co_await engine::NextFrame{};
        texture = ConvertToTexture(work.get());
    }
    if (OnLoad)
        OnLoad(texture);
}

bool GamesLoader::StartLoadImage(std::string url, ImageCallback OnLoad, int newsize) {
    if (!host)
        return false;
    host->StartRoutine(LoadImage(std::move(url), std::move(OnLoad), newsize));
    return true;
}

engine::RgbaImage GamesLoader::DecodeAndScale(std::span<const std::uint8_t> data, int newsize,
                                              std::string& error) {
    engine::RgbaImage image;
    if (!engine::DecodeImage(data, image, error))
        return {};
    if (newsize > 0)
        return ScaleTexture(image, newsize, newsize);
    return image;
}

// The empty picture of a failed decode becomes a null texture here, which is how the failure
// reaches OnLoad.
GamesLoader::TextureRef GamesLoader::ConvertToTexture(engine::RgbaImage image) {
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    return engine::Texture::FromPixels(image.width, image.height, std::move(image.rgba));
}

engine::RgbaImage GamesLoader::ScaleTexture(const engine::RgbaImage& source, int targetWidth,
                                            int targetHeight) {
    engine::RgbaImage out;
    if (source.width <= 0 || source.height <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return out;
    out.width = targetWidth;
    out.height = targetHeight;
    out.rgba.resize(static_cast<std::size_t>(targetWidth) * targetHeight * 4);
    // Texel centres lie at (i + 0.5) / size; outside them the edge texels are repeated (clamped).
    auto axis = [](int target, int size, int i, int& a, int& b, float& t) {
        // Going from 2 texels to 4, i = 0 gives f = -0.5, so both indices clamp to texel 0; i = 2
        // gives f = 0.5, an even mix of texels 0 and 1; i = 3 gives f = 1, texel 1 alone.
        const float f = static_cast<float>(i) / static_cast<float>(target) * static_cast<float>(size) - 0.5f;
        const float fl = std::floor(f);
        t = f - fl;
        a = std::clamp(static_cast<int>(fl), 0, size - 1);
        b = std::clamp(static_cast<int>(fl) + 1, 0, size - 1);
    };
    // The horizontal indices and weights are the same in every row, so they are worked out once.
    std::vector<int> x0(targetWidth), x1(targetWidth);
    std::vector<float> tx(targetWidth);
    for (int x = 0; x < targetWidth; ++x)
        axis(targetWidth, source.width, x, x0[x], x1[x], tx[x]);
    // Rows are tightly packed, four bytes to a pixel.
    const std::size_t stride = static_cast<std::size_t>(source.width) * 4;
    std::uint8_t* dst = out.rgba.data();
    for (int y = 0; y < targetHeight; ++y) {
        int y0 = 0, y1 = 0;
        float ty = 0;
        axis(targetHeight, source.height, y, y0, y1, ty);
        const std::uint8_t* r0 = source.rgba.data() + stride * static_cast<std::size_t>(y0);
        const std::uint8_t* r1 = source.rgba.data() + stride * static_cast<std::size_t>(y1);
        for (int x = 0; x < targetWidth; ++x) {
            const std::uint8_t* a = r0 + x0[x] * 4;
            const std::uint8_t* b = r0 + x1[x] * 4;
            const std::uint8_t* c = r1 + x0[x] * 4;
            const std::uint8_t* d = r1 + x1[x] * 4;
            for (int k = 0; k < 4; ++k) {
                // Blends along x in both rows, then along y between them. Weights lie between 0
                // and 1, so the result stays within a byte: 100 and 200 at 0.5 give 150.
                const float top = a[k] + (b[k] - a[k]) * tx[x];
                const float bottom = c[k] + (d[k] - c[k]) * tx[x];
                *dst++ = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}

}  // namespace NEB::Tools::MoreGames
