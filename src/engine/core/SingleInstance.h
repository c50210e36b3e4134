#pragma once

// The few components the game reaches as single instances register themselves here. A second one
// finds the place taken (Claim returns false) and is expected to remove itself.
namespace engine {

template <class T>
class SingleInstance {
  public:
    static T* Instance() { return s_instance; }

  protected:
    static bool Claim(T* self) {
        if (s_instance && s_instance != self)
            return false;
        s_instance = self;
        return true;
    }
    static void Release(T* self) {
        if (s_instance == self)
            s_instance = nullptr;
    }

  private:
    static inline T* s_instance = nullptr;
};

}  // namespace engine
