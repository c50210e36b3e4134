#pragma once

#include <memory>
#include <string>

union SDL_Event;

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
    // With idleSeconds > 0 (nothing is due sooner) it sleeps until that long after the previous frame
    // instead, or until the first input or window event arrives, whichever comes first.
    float PaceFrame(int fps, double idleSeconds = 0);

  private:
    explicit SdlWindow(void* window);
    void* _window;
    bool _minimised = false;
    bool _pointerDown = false;
    long long _fingerId = -1;
    unsigned long long _lastTicks = 0;
    std::unique_ptr<SDL_Event> _heldEvent;  // the event that ended an idle wait, handled first
    bool _hasHeldEvent = false;
};

}  // namespace engine
