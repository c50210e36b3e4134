#pragma once

#include <memory>
#include <string>

// The desktop window (SDL). Kept free of SDL types so the rest of the program does not see SDL.
namespace engine {

class Runtime;

class SdlWindow {
  public:
    // Opens a resizable window; nullptr and a reason when no display can be used.
    static std::unique_ptr<SdlWindow> Open(int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void* nativeHandle() const { return _window; }  // SDL_Window*

    // Hands every pending window event to the runtime: pointer (mouse or finger) and keys, resize,
    // focus, minimise/restore (pause), close (quit request). Returns false once the window was closed.
    bool PumpEvents(Runtime& runtime);

    // Resizes the window (its size-changed event follows).
    void SetSize(int width, int height);

    // Sleeps so that frames are at least 1/fps apart; returns the seconds since the previous call.
    float PaceFrame(int fps);

  private:
    explicit SdlWindow(void* window) : _window(window) {}
    void* _window;
    bool _minimised = false;
    bool _pointerDown = false;
    long long _fingerId = -1;
    unsigned long long _lastTicks = 0;
};

}  // namespace engine
