#include "engine/app/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/app/KeyNames.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

SDL_Window* Native(void* w) {
    return static_cast<SDL_Window*>(w);
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return KeyFromName("escape");
        case SDLK_AC_BACK:
            return KeyFromName("back");
        case SDLK_SPACE:
            return KeyFromName("space");
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyFromName("enter");
        case SDLK_LEFT:
            return KeyFromName("left");
        case SDLK_RIGHT:
            return KeyFromName("right");
        case SDLK_UP:
            return KeyFromName("up");
        case SDLK_DOWN:
            return KeyFromName("down");
        default:
            break;
    }
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
        const char c = static_cast<char>(code);
        return KeyFromName(std::string_view(&c, 1));
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, std::string& error) {
    // With no Wayland session at all, SDL's Wayland probe cannot succeed and only makes libwayland
    // print a line of its own ("XDG_RUNTIME_DIR is invalid ...") to stderr; leave it out of the probe
    // so that "no display" stays one line. A driver named by the user is always tried as given.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available: use --headless (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL may fall back to drivers that show nothing: "dummy" never counts, and
    // "offscreen" (which really renders, for tests) only when it was asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver ? driver : "";
    if (name == "dummy" || (name == "offscreen" && !(asked && std::string_view(asked) == "offscreen"))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display available: use --headless";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as finger events
    SDL_Window* w = SDL_CreateWindow("Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE);
    if (!w) {
        error = std::string("no display available: use --headless (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 1, 1);
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow(w));
    window->_lastTicks = SDL_GetTicks64();
    return window;
}

SdlWindow::SdlWindow(void* window) : _window(window), _heldEvent(std::make_unique<SDL_Event>()) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(Native(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PumpEvents(Runtime& rt) {
    SDL_Event next;
    int w = 0, h = 0;
    SDL_GetWindowSize(Native(_window), &w, &h);
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
    };
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                rt.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        rt.Resize(e.window.data1, e.window.data2);
                        SDL_GetWindowSize(Native(_window), &w, &h);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        rt.Focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        rt.Focus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!_minimised) {
                            _minimised = true;
                            rt.Pause(true);
                        }
                        break;
                    // The shown picture was damaged or hidden: the next frame draws it again, changed
                    // or not.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        rt.render().RequestPresent();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        rt.render().RequestPresent();
                        if (_minimised) {
                            _minimised = false;
                            rt.Pause(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    !_pointerDown) {
                    _pointerDown = true;
                    rt.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    _pointerDown && _fingerId < 0) {
                    _pointerDown = false;
                    rt.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && _fingerId < 0)
                    rt.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            // One touch is tracked: the first finger down owns the pointer until it lifts.
            case SDL_FINGERDOWN:
                if (!_pointerDown) {
                    _pointerDown = true;
                    _fingerId = static_cast<long long>(e.tfinger.fingerId);
                    rt.PointerDown(finger(e.tfinger));
                }
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) == _fingerId)
                    rt.PointerMove(finger(e.tfinger));
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(e.tfinger.fingerId) == _fingerId) {
                    _pointerDown = false;
                    _fingerId = -1;
                    rt.PointerUp(finger(e.tfinger));
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    if (auto key = KeyOf(e.key.keysym.sym))
                        rt.KeyDown(*key);
                }
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(e.key.keysym.sym))
                    rt.KeyUp(*key);
                break;
            default:
                break;
        }
    };
    // The event that ended an idle wait comes first: it was the first one queued.
    if (_hasHeldEvent) {
        _hasHeldEvent = false;
        handle(*_heldEvent);
    }
    while (SDL_PollEvent(&next))
        handle(next);
    return !rt.quitRequested();
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(Native(_window), std::max(1, width), std::max(1, height));
}

float SdlWindow::PaceFrame(int fps, double idleSeconds) {
    const Uint64 frameMs = static_cast<Uint64>(1000 / std::max(1, fps));
    const Uint64 idleMs = static_cast<Uint64>(std::max(0.0, idleSeconds) * 1000.0);
    Uint64 now = SDL_GetTicks64();
    if (idleMs > frameMs) {
        // The event that ends the wait is kept for PumpEvents (the others stay queued).
        if (!_hasHeldEvent && now - _lastTicks < idleMs)
            _hasHeldEvent =
                SDL_WaitEventTimeout(_heldEvent.get(), static_cast<int>(idleMs - (now - _lastTicks))) == 1;
        now = SDL_GetTicks64();
    } else if (now - _lastTicks < frameMs) {
        SDL_Delay(static_cast<Uint32>(frameMs - (now - _lastTicks)));
        now = SDL_GetTicks64();
    }
    // A minimised window sleeps a little longer; a long stall (debugger, drag of the window) is
    // clamped so the game does not jump. A sleep while nothing was due is no stall: its time passes
    // in the game too, so timers stay on time.
    if (_minimised)
        SDL_Delay(50);
    const float longest = 0.1f + static_cast<float>(idleMs) / 1000.0f;
    const float dt = std::min(longest, static_cast<float>(now - _lastTicks) / 1000.0f);
    _lastTicks = now;
    return dt;
}

}  // namespace engine
