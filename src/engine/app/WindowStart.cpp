#include "engine/app/WindowStart.h"

#include <exception>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

// While the game is built beside the renderer, the heaps grow in big steps: each growth of a heap
// changes the process's memory map, which waits for the GL driver's loading mapping its libraries (and
// stalls it in turn), so a few big steps instead of hundreds of small ones keep the two threads out of
// each other's way. A step is address space only (pages come when first written), and the usual step
// is back once the game is built.
class BigHeapSteps {
  public:
#if defined(__GLIBC__)
    BigHeapSteps() {
        mallopt(M_TOP_PAD, kStartUpStep);
    }
    ~BigHeapSteps() {
        mallopt(M_TOP_PAD, kUsualStep);
    }

  private:
    static constexpr int kStartUpStep = 8 << 20;
    static constexpr int kUsualStep = 128 << 10;  // the C library's own default
#endif
};

}  // namespace

std::unique_ptr<Runtime> BuildBesideTheRenderer(const AppOptions& options, void* nativeWindow,
                                                const GameHooks& hooks) {
    std::unique_ptr<Runtime> rt;
    std::exception_ptr failure;
    {
        const BigHeapSteps bigSteps;
        std::thread builder([&] {
            try {
                rt = std::make_unique<Runtime>(options, nativeWindow, Runtime::Renderer::Later);
                rt->Build(hooks);
                OpenFonts();  // the builder is done long before the renderer: off the first frame
            } catch (...) {
                failure = std::current_exception();
            }
        });
        std::unique_ptr<IRenderBackend> renderer = CreateSdlRenderBackend(nativeWindow, true);
        builder.join();
        if (!failure)
            rt->SetRenderBackend(std::move(renderer));
    }
    if (failure)
        std::rethrow_exception(failure);
    return rt;
}

}  // namespace engine
