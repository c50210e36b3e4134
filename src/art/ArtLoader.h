#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/ArtCache.h"
#include "art/Image.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace art {

// Makes the game's pictures and sounds, from the disk cache when it has them, else by drawing or
// synthesizing them (and storing the result). What the first screen shows is made at once; the
// rest is made "later": the texture or clip is handed out at once with its final size, and its
// pixels or samples follow.
//
// Background mode (a window): worker threads make the later things in the order they were asked
// for, and the main thread hands the finished ones to their textures and clips (HandOver, a few per
// frame, so no frame stalls; uploading stays on the main thread). A picture a worker made and the disk
// cache holds is not kept in memory until its use: its texture stays pending, and its first reader
// reads it back from the cache (a read and a checksum; drawn again if the entry went). Prefetch reads
// them on the workers when their use is near. A pending texture that is read
// before it is handed over (drawn, saved in a screenshot) waits for its picture, or draws it on the
// spot when no worker has started it, so nothing is ever shown blank. A pending clip is not played
// until it is there (it has no frames), never waited for.
//
// OnDemand mode (headless, where nothing is drawn or heard unless a test or a screenshot asks):
// no threads; each later thing is made by its first reader, and what nothing reads is never made.
class ArtLoader {
  public:
    enum class Mode { Background, OnDemand };
    using DrawPictures = std::function<std::vector<Image>()>;
    using Synthesize = std::function<std::vector<float>()>;

    // The number of worker threads for this machine (a few, leaving a core to the main thread).
    static int DefaultThreads();

    // Background mode with no threads makes nothing ahead of time (tests): only readers, waits and
    // Finish make the later things.
    ArtLoader(std::shared_ptr<const ArtCache> cache, Mode mode, int threads = DefaultThreads());
    // Pictures and sounds nobody started are left to their first reader; the workers finish what they
    // are making and every store already asked for.
    ~ArtLoader();
    ArtLoader(const ArtLoader&) = delete;
    ArtLoader& operator=(const ArtLoader&) = delete;

    Mode mode() const { return _mode; }
    const ArtCache& cache() const { return *_cache; }

    // A picture's size in pixels.
    struct Size {
        int width = 0, height = 0;
    };

    // A picture made now, on this thread: from the cache, or drawn (and stored on a worker).
    Image PictureNow(const std::string& key, const std::function<Image()>& draw);
    // A picture the first screen shows, `size` large (the size `draw` makes). Background mode: made now,
    // on this thread, from the cache (as stored, packed pictures staying packed) or drawn (and stored on
    // a worker). OnDemand mode, where nothing is drawn unless a screenshot or a test reads it: made by its
    // first reader, as SpriteLater does.
    engine::SpriteRef SpriteNow(const std::string& key, Size size, const std::function<Image()>& draw,
                                std::string name, float pixelsPerUnit = 100);

    // Pictures made later, all by one job: keys[i] names the picture of size sizes[i]; `draw` makes
    // them all, in that order. Returns one pending texture per picture.
    std::vector<std::shared_ptr<engine::Texture>> PicturesLater(std::vector<std::string> keys,
                                                                std::vector<Size> sizes, DrawPictures draw,
                                                                const std::vector<std::string>& names);
    engine::SpriteRef SpriteLater(const std::string& key, Size size, std::function<Image()> draw,
                                  std::string name, float pixelsPerUnit = 100);

    // A mono sound `frames` long made later.
    engine::AudioClipRef SoundLater(const std::string& key, std::string name, std::size_t frames,
                                    Synthesize synthesize);

    // Main thread: gives finished pictures and sounds to their textures and clips, at most `count`.
    // Returns how many it gave.
    int HandOver(int count);
    // Main thread: makes and hands over everything still to come (what no worker started is made here).
    void Finish();
    // Main thread: these textures will soon be shown (a deal about to show its faces). Pictures left
    // on disk are read back on the workers and handed over; those not made yet are kept in memory
    // once made. Nothing in OnDemand mode, where only a reader makes them.
    void Prefetch(const std::vector<const engine::Texture*>& textures);
    // Main thread, Background mode: a picture of this loader (made now or later) no longer shown for a
    // while (an advert closed, the start screen gone) leaves memory, its upload included, when the cache
    // holds it; its next reader reads it back (or draws it again, should the entry have gone). False
    // (and nothing done) for any other texture.
    bool Unload(const engine::Texture& texture);
    // Whether anything asked for is not handed over yet (OnDemand: not yet read).
    bool busy() const;

    // For tests: while held, the workers start nothing new.
    void HoldWorkers(bool hold);

  private:
    struct Job;
    struct Shared;
    void Queue(const std::shared_ptr<Job>& job);
    void Give(Job& job);
    static bool LeftOnDisk(Job& job);
    // A job made ahead and left on disk: its textures wait there for their first reader (or a
    // prefetch), its clip reads its samples when first played.
    void KeepOnDisk(std::shared_ptr<Job> job);
    // The texture already made or asked for under this key (of this size, when given), if it is alive.
    std::shared_ptr<engine::Texture> Known(const std::string& key, Size size);

    std::shared_ptr<const ArtCache> _cache;
    Mode _mode;
    std::shared_ptr<Shared> _shared;
    std::vector<std::shared_ptr<Job>> _jobs;    // asked for and not handed over, in order
    std::vector<std::shared_ptr<Job>> _onDisk;  // made ahead and left on disk
    // Every picture asked for, by key: one asked for again shares the texture (made once). Those made
    // later keep their job, which can make them again.
    struct Asked {
        std::weak_ptr<engine::Texture> texture;
        std::shared_ptr<Job> job;
        std::size_t index = 0;
        std::function<Image()> draw;  // made now: how to draw it again
    };
    std::unordered_map<std::string, Asked> _byKey;
};

// The same through a loader that may be missing (a part built without the scene's): without one, the
// picture is drawn at once.
engine::SpriteRef SpriteNow(ArtLoader* loader, const std::string& key, ArtLoader::Size size,
                            const std::function<Image()>& draw, std::string name, float pixelsPerUnit = 100);
engine::SpriteRef SpriteLater(ArtLoader* loader, const std::string& key, ArtLoader::Size size,
                              std::function<Image()> draw, std::string name, float pixelsPerUnit = 100);

}  // namespace art
