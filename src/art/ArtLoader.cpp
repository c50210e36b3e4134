#include "art/ArtLoader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "art/EngineAssets.h"
#include "engine/core/Log.h"

namespace art {
namespace {

// Made ready for its texture (packed when that pays) and stored as made ready: a picture is packed once.
// `stored`, when given, is cleared when the store failed.
engine::Texture::Prepared PrepareAndStore(const ArtCache& cache, const std::string& key, Image image,
                                          bool* stored = nullptr) {
    engine::Texture::Prepared prepared =
        engine::Texture::Prepare(image.width, image.height, std::move(image.rgba));
    const bool ok = cache.StorePrepared(key, image.width, image.height, prepared);
    if (stored)
        *stored = ok && *stored;
    return prepared;
}

// Picture `key` of this size from the cache; drawn (and stored) again when its entry went or was damaged.
engine::Texture::Prepared ReadBackOrDraw(const ArtCache& cache, const std::string& key, ArtLoader::Size size,
                                         const std::function<Image()>& draw) {
    if (std::optional<engine::Texture::Prepared> cached = cache.LoadPrepared(key, size.width, size.height))
        return std::move(*cached);
    return PrepareAndStore(cache, key, draw());
}

// A named texture holding pixels already made ready for it (null for an empty picture).
std::shared_ptr<engine::Texture> TextureOf(int width, int height, engine::Texture::Prepared pixels,
                                           std::string name) {
    if (width <= 0 || height <= 0)
        return nullptr;
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::FromPrepared(width, height, std::move(pixels));
    if (texture)
        texture->name = std::move(name);
    return texture;
}

}  // namespace

// One piece of later work: the pictures of one or more textures, or the samples of one clip. Made
// once, by a worker or by whoever needs it first; the others wait for it.
//
// Pictures a worker made ahead of their use, with every one of them on disk, are not kept: the job
// remembers only how to read them back (or draw them again, when the entry went), and each texture's
// first reader, or a prefetch when its use is near, reads its picture from the cache. A drawn picture
// is in memory only from its first use on, and only until it is uploaded.
struct ArtLoader::Job {
    enum State : int { Queued, Running, Done };
    std::atomic<int> state{Queued};
    std::mutex mutex;
    std::condition_variable done;
    // Makes the job's things; true when it made pictures that are all on disk now.
    std::function<bool(Job&)> work;

    std::vector<engine::Texture::Prepared> pictures;  // by texture, ready to hand over
    std::vector<std::int16_t> samples;
    // A job of a sound: how its first play reads it, once it was left on disk.
    engine::AudioClip::SampleSource readSound;
    bool ahead = false;  // run by a worker before anything asked for it
    std::vector<std::weak_ptr<const engine::Texture>> textures;
    std::weak_ptr<const engine::AudioClip> clip;

    // A job of pictures: how to make them again.
    std::shared_ptr<const ArtCache> cache;
    std::vector<std::string> keys;
    std::vector<Size> sizes;
    DrawPictures draw;
    bool onDisk = false;  // under `mutex`: made ahead and not kept; `pictures` is empty
    bool keep = false;    // under `mutex`: a use is near, so what is made ahead stays in memory

    bool TryStart() {
        int queued = Queued;
        return state.compare_exchange_strong(queued, Running);
    }
    // `ahead`: a worker runs it before anything asked for its pictures.
    void Run(bool ahead) {
        if (ahead && LeaveOnDisk())
            return;
        this->ahead = ahead;
        const bool allOnDisk = work(*this);
        work = nullptr;
        {
            std::lock_guard lock(mutex);
            if (ahead && allOnDisk && !keep) {
                std::vector<engine::Texture::Prepared>().swap(pictures);
                onDisk = true;
            }
            state = Done;
        }
        done.notify_all();
    }
    // Made ahead of their use, pictures the cache holds are not read at all (only their entries'
    // headers are looked at): each is read back by its first reader, or by a prefetch when its use is
    // near, which also finds a damaged entry and draws that picture again. True when it left them so.
    bool LeaveOnDisk() {
        if (keys.empty() || !cache)
            return false;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!cache->HoldsPicture(keys[i], sizes[i].width, sizes[i].height))
                return false;
        }
        {
            std::lock_guard lock(mutex);
            if (keep)
                return false;  // a use is near: read now and kept
            work = nullptr;
            onDisk = true;
            state = Done;
        }
        done.notify_all();
        return true;
    }
    // Makes it here if nobody has started it, else waits until it is made. True when its pictures
    // were left on disk.
    bool RunOrWait() {
        if (TryStart()) {
            Run(false);
            return false;
        }
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return state == Done; });
        return onDisk;
    }
    engine::Texture::Prepared TakePixels(std::size_t i) {
        if (RunOrWait())
            return Reload(i);
        return i < pictures.size() ? std::move(pictures[i]) : engine::Texture::Prepared{};
    }
    // Picture i, from the cache; drawn again (and stored again) when its entry went or was damaged
    // since. Any thread; several at once.
    engine::Texture::Prepared Reload(std::size_t i) const {
        if (i >= keys.size())
            return {};
        return ReadBackOrDraw(*cache, keys[i], sizes[i], [&] {
            std::vector<Image> images = draw();
            return i < images.size() ? std::move(images[i]) : Image{};
        });
    }
    // From the cache when it has every one at its size, else drawn and stored. True when every
    // picture is on disk now.
    bool MakePictures() {
        std::vector<engine::Texture::Prepared> loaded;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::optional<engine::Texture::Prepared> cached =
                cache->LoadPrepared(keys[i], sizes[i].width, sizes[i].height);
            if (!cached)
                break;
            loaded.push_back(std::move(*cached));
        }
        if (loaded.size() == keys.size()) {
            pictures = std::move(loaded);
            return true;
        }
        std::vector<engine::Texture::Prepared>().swap(loaded);  // not held while drawing
        std::vector<Image> images = draw();
        bool stored = images.size() >= keys.size();
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (i < keys.size()) {
                pictures.push_back(PrepareAndStore(*cache, keys[i], std::move(images[i]), &stored));
            } else {
                pictures.push_back(
                    engine::Texture::Prepare(images[i].width, images[i].height, std::move(images[i].rgba)));
            }
        }
        return stored;
    }
};

// The queue the workers take from.
struct ArtLoader::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    std::deque<std::function<void()>> stores;
    bool stop = false;
    bool hold = false;
    std::vector<std::thread> threads;

    void Work() {
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stop || !stores.empty() || (!hold && !jobs.empty()); });
            // Making comes before storing; at the end only the stores are left to do.
            if (!stop && !hold && !jobs.empty()) {
                std::shared_ptr<Job> job = std::move(jobs.front());
                jobs.pop_front();
                lock.unlock();
                if (job->TryStart())
                    job->Run(true);
            } else if (!stores.empty()) {
                std::function<void()> store = std::move(stores.front());
                stores.pop_front();
                lock.unlock();
                store();
            } else if (stop) {
                return;
            }
        }
    }
};

int ArtLoader::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

ArtLoader::ArtLoader(std::shared_ptr<const ArtCache> cache, Mode mode, int threads)
    : _cache(cache ? std::move(cache) : std::make_shared<const ArtCache>(std::filesystem::path{})),
      _mode(mode),
      _shared(std::make_shared<Shared>()) {
    if (_mode != Mode::Background)
        return;
    for (int i = 0; i < threads; ++i)
        _shared->threads.emplace_back([shared = _shared.get()] { shared->Work(); });
}

ArtLoader::~ArtLoader() {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stop = true;
        _shared->jobs.clear();
    }
    _shared->wake.notify_all();
    for (std::thread& t : _shared->threads)
        t.join();
}

Image ArtLoader::PictureNow(const std::string& key, const std::function<Image()>& draw) {
    if (std::optional<Image> cached = _cache->LoadPicture(key))
        return std::move(*cached);
    Image image = draw();
    if (_mode == Mode::OnDemand) {
        _cache->StorePicture(key, image);
        return image;
    }
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stores.push_back([cache = _cache, key, copy = image] { cache->StorePicture(key, copy); });
    }
    _shared->wake.notify_one();
    return image;
}

std::shared_ptr<engine::Texture> ArtLoader::Known(const std::string& key, Size size) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end())
        return nullptr;
    std::shared_ptr<engine::Texture> texture = found->second.texture.lock();
    if (!texture) {
        _byKey.erase(found);
        return nullptr;
    }
    if (size.width > 0 && (texture->width() != size.width || texture->height() != size.height))
        return nullptr;
    return texture;
}

engine::SpriteRef ArtLoader::SpriteNow(const std::string& key, Size size, const std::function<Image()>& draw,
                                       std::string name, float pixelsPerUnit) {
    if (_mode == Mode::OnDemand)
        return SpriteLater(key, size, draw, std::move(name), pixelsPerUnit);
    if (std::shared_ptr<engine::Texture> known = Known(key, {}))
        return engine::MakeSprite(std::move(known), pixelsPerUnit, std::move(name));
    std::shared_ptr<engine::Texture> texture;
    if (std::optional<engine::Texture::Prepared> cached =
            _cache->LoadPrepared(key, size.width, size.height)) {
        // Handed over as stored: a packed picture is not unpacked here only to be packed again.
        const int width = cached->width, height = cached->height;
        texture = TextureOf(width, height, std::move(*cached), name);
    } else {
        Image image = draw();
        const int width = image.width, height = image.height;
        engine::Texture::Prepared prepared = engine::Texture::Prepare(width, height, std::move(image.rgba));
        if (_cache->enabled()) {
            {
                std::lock_guard lock(_shared->mutex);
                _shared->stores.push_back([cache = _cache, key, width, height, copy = prepared] {
                    cache->StorePrepared(key, width, height, copy);
                });
            }
            _shared->wake.notify_one();
        }
        texture = TextureOf(width, height, std::move(prepared), name);
    }
    _byKey[key] = Asked{texture, nullptr, 0, draw};
    return engine::MakeSprite(std::move(texture), pixelsPerUnit, std::move(name));
}

std::vector<std::shared_ptr<engine::Texture>> ArtLoader::PicturesLater(
    std::vector<std::string> keys, std::vector<Size> sizes, DrawPictures draw,
    const std::vector<std::string>& names) {
    auto job = std::make_shared<Job>();
    job->cache = _cache;
    job->keys = std::move(keys);
    job->sizes = std::move(sizes);
    job->draw = std::move(draw);
    job->work = [](Job& j) { return j.MakePictures(); };
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (std::size_t i = 0; i < job->keys.size() && i < job->sizes.size(); ++i) {
        std::shared_ptr<engine::Texture> texture = engine::Texture::Pending(
            job->sizes[i].width, job->sizes[i].height, [job, i] { return job->TakePixels(i); });
        if (texture && i < names.size())
            texture->name = names[i];
        job->textures.push_back(texture);
        if (texture)
            _byKey[job->keys[i]] = Asked{texture, job, i};
        textures.push_back(std::move(texture));
    }
    Queue(job);
    return textures;
}

engine::SpriteRef ArtLoader::SpriteLater(const std::string& key, Size size, std::function<Image()> draw,
                                         std::string name, float pixelsPerUnit) {
    if (std::shared_ptr<engine::Texture> known = Known(key, size))
        return engine::MakeSprite(std::move(known), pixelsPerUnit, std::move(name));
    std::vector<std::shared_ptr<engine::Texture>> textures =
        PicturesLater({key}, {size}, [draw = std::move(draw)] { return std::vector<Image>{draw()}; }, {name});
    return engine::MakeSprite(std::move(textures.front()), pixelsPerUnit, std::move(name));
}

engine::AudioClipRef ArtLoader::SoundLater(const std::string& key, std::string name, std::size_t frames,
                                           Synthesize synthesize) {
    auto job = std::make_shared<Job>();
    // Read straight into the clip's own 16-bit samples; made and stored as such when missing.
    job->readSound = [cache = _cache, key, synthesize = std::move(synthesize)] {
        if (std::optional<std::vector<std::int16_t>> cached = cache->LoadSound(key, 1))
            return std::move(*cached);
        std::vector<std::int16_t> samples = engine::AudioClip::ToInt16(synthesize());
        cache->StoreSound(key, 1, samples);
        return samples;
    };
    job->work = [cache = _cache, key, frames](Job& j) {
        // Made ahead, a sound the cache holds stays there (only its header is looked at): its first
        // play reads it, so the sounds a start never plays (the win's, the award's) take no memory.
        if (j.ahead && cache->HoldsSound(key, 1, frames))
            return true;
        j.samples = j.readSound();
        return false;
    };
    engine::AudioClip::SampleSource onFirstRead;
    if (_mode == Mode::OnDemand) {
        onFirstRead = [job] {
            job->RunOrWait();
            return std::move(job->samples);
        };
    }
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::Pending(std::move(name), 1, frames, onFirstRead);
    job->clip = clip;
    Queue(job);
    return clip;
}

void ArtLoader::Queue(const std::shared_ptr<Job>& job) {
    _jobs.push_back(job);
    if (_mode != Mode::Background)
        return;
    {
        std::lock_guard lock(_shared->mutex);
        _shared->jobs.push_back(job);
    }
    _shared->wake.notify_one();
}

void ArtLoader::Give(Job& job) {
    for (std::size_t i = 0; i < job.textures.size(); ++i) {
        std::shared_ptr<const engine::Texture> texture = job.textures[i].lock();
        if (texture && texture->pending() && i < job.pictures.size())
            texture->Fill(std::move(job.pictures[i]));
    }
    if (std::shared_ptr<const engine::AudioClip> clip = job.clip.lock())
        clip->Fill(std::move(job.samples));
}

int ArtLoader::HandOver(int count) {
    if (_mode != Mode::Background || _jobs.empty())
        return 0;
    int given = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        Job& job = *_jobs[i];
        if (job.state == Job::Done && LeftOnDisk(job)) {
            KeepOnDisk(std::move(_jobs[i]));  // nothing to give: read when first used
            continue;
        }
        if (given < count && job.state == Job::Done) {
            Give(job);
            given += std::max(1, static_cast<int>(job.textures.size()));
            continue;
        }
        _jobs[kept++] = std::move(_jobs[i]);
    }
    _jobs.resize(kept);
    return given;
}

void ArtLoader::KeepOnDisk(std::shared_ptr<Job> job) {
    if (std::shared_ptr<const engine::AudioClip> clip = job->clip.lock()) {
        clip->FillOnFirstRead(job->readSound);
        return;
    }
    _onDisk.push_back(std::move(job));
}

bool ArtLoader::LeftOnDisk(Job& job) {
    std::lock_guard lock(job.mutex);
    return job.onDisk;
}

void ArtLoader::Finish() {
    for (const std::shared_ptr<Job>& job : _jobs) {
        if (job->RunOrWait())
            KeepOnDisk(job);
        else
            Give(*job);
    }
    _jobs.clear();
    for (const std::shared_ptr<Job>& job : _onDisk) {
        for (const auto& t : job->textures) {
            if (const auto texture = t.lock())
                texture->WaitForPixels();
        }
    }
    _onDisk.clear();
}

bool ArtLoader::Unload(const engine::Texture& texture) {
    if (_mode != Mode::Background || texture.pending() || !_cache->enabled())
        return false;
    for (const auto& [key, asked] : _byKey) {
        if ((!asked.job && !asked.draw) || asked.texture.lock().get() != &texture)
            continue;
        const Size size{texture.width(), texture.height()};
        if (!_cache->HoldsPicture(key, size.width, size.height))
            return false;  // only memory holds it
        if (asked.job) {
            texture.Unload([job = asked.job, i = asked.index] { return job->Reload(i); });
        } else {
            texture.Unload([cache = _cache, key = key, size, draw = asked.draw] {
                return ReadBackOrDraw(*cache, key, size, draw);
            });
        }
        return true;
    }
    return false;
}

void ArtLoader::Prefetch(const std::vector<const engine::Texture*>& wanted) {
    if (_mode != Mode::Background)
        return;
    const auto isWanted = [&wanted](const std::shared_ptr<const engine::Texture>& texture) {
        return texture && texture->pending() &&
               std::find(wanted.begin(), wanted.end(), texture.get()) != wanted.end();
    };
    const auto keepOrReload = [&](const std::shared_ptr<Job>& job) {
        std::vector<std::size_t> reload;
        for (std::size_t i = 0; i < job->textures.size(); ++i) {
            if (!isWanted(job->textures[i].lock()))
                continue;
            std::lock_guard lock(job->mutex);
            job->keep = true;  // not made yet: kept once made
            if (job->onDisk)
                reload.push_back(i);
        }
        if (reload.empty())
            return;
        auto read = std::make_shared<Job>();
        for (std::size_t i : reload)
            read->textures.push_back(job->textures[i]);
        read->work = [job, reload](Job& j) {
            for (std::size_t i : reload)
                j.pictures.push_back(job->Reload(i));
            return false;
        };
        Queue(read);
    };
    // Queue adds to _jobs: only the jobs there now are looked at.
    const std::vector<std::shared_ptr<Job>> asked = _jobs;
    for (const std::shared_ptr<Job>& job : asked)
        keepOrReload(job);
    std::erase_if(_onDisk, [](const std::shared_ptr<Job>& job) {
        return std::none_of(job->textures.begin(), job->textures.end(), [](const auto& t) {
            const auto texture = t.lock();
            return texture && texture->pending();
        });
    });
    for (const std::shared_ptr<Job>& job : _onDisk)
        keepOrReload(job);
}

bool ArtLoader::busy() const {
    return std::any_of(_jobs.begin(), _jobs.end(), [](const std::shared_ptr<Job>& job) {
        if (job->state != Job::Done)
            return true;
        const bool texturePending =
            std::any_of(job->textures.begin(), job->textures.end(), [](const auto& t) {
                const auto texture = t.lock();
                return texture && texture->pending();
            });
        const auto clip = job->clip.lock();
        return texturePending || (clip && !clip->ready());
    });
}

void ArtLoader::HoldWorkers(bool hold) {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->hold = hold;
    }
    _shared->wake.notify_all();
}

engine::SpriteRef SpriteNow(ArtLoader* loader, const std::string& key, ArtLoader::Size size,
                            const std::function<Image()>& draw, std::string name, float pixelsPerUnit) {
    if (loader)
        return loader->SpriteNow(key, size, draw, std::move(name), pixelsPerUnit);
    return ToSprite(draw(), std::move(name), pixelsPerUnit);
}

engine::SpriteRef SpriteLater(ArtLoader* loader, const std::string& key, ArtLoader::Size size,
                              std::function<Image()> draw, std::string name, float pixelsPerUnit) {
    if (loader)
        return loader->SpriteLater(key, size, std::move(draw), std::move(name), pixelsPerUnit);
    return ToSprite(draw(), std::move(name), pixelsPerUnit);
}

}  // namespace art
