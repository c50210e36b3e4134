// The reference the game's whole-process figures are measured against: a program that only opens an
// SDL window with an accelerated renderer (as the game's window does), clears and presents, frame after
// frame at 60 per second, then quits. With a number of quads it also draws that many textured quads
// each frame (the cost of redrawing a table of cards every frame). Not a Google Benchmark: its memory
// (peak RSS), start-up time and CPU are read from outside, e.g. with /usr/bin/time -v.
//
//   empty_window [--size WxH] [--frames N] [--quads N]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    int width = 540;
    int height = 960;
    long frames = 60;
    int quads = 0;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1)
                return false;
        } else if (arg == "--frames") {
            o.frames = std::strtol(value, nullptr, 10);
            if (o.frames < 1)
                return false;
        } else if (arg == "--quads") {
            o.quads = std::atoi(value);
            if (o.quads < 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// A small card-sized picture for the quads, uploaded once.
SDL_Texture* MakeQuadTexture(SDL_Renderer* renderer) {
    constexpr int kW = 64, kH = 90;
    std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            pixels[static_cast<std::size_t>(y) * kW + x] = ((x / 8 + y / 8) % 2) ? 0xffffffffu : 0xffc03030u;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    if (texture)
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kW * 4);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--frames N] [--quads N]\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* quad = o.quads > 0 ? MakeQuadTexture(renderer) : nullptr;
    Uint64 last = SDL_GetTicks64();
    bool quit = false;
    for (long frame = 0; frame < o.frames && !quit; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 20, 90, 50, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < o.quads && quad; ++i) {
            const SDL_Rect rect{(i % 8) * (o.width / 8), (i / 8) * (o.height / 12), 64, 90};
            SDL_RenderCopy(renderer, quad, nullptr, &rect);
        }
        SDL_RenderPresent(renderer);
        const Uint64 now = SDL_GetTicks64();
        if (now - last < 16)
            SDL_Delay(static_cast<Uint32>(16 - (now - last)));
        last = SDL_GetTicks64();
    }
    if (quad)
        SDL_DestroyTexture(quad);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
