// Linked into every test program: tests never open a real display or sound device unless a test asks
// for one explicitly (by setting the variables itself before SDL starts).
#include <cstdlib>

namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} const g_dummyDrivers;
}  // namespace
