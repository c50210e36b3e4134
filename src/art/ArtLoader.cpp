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

// One piece of later work: the pictures of one or more textures, or the samples of one clip. Made
// once, by a worker or by whoever needs it first; the others wait for it.
struct ArtLoader::Job {
    enum State : int { Queued, Running, Done };
    std::atomic<int> state{Queued};
    std::mutex mutex;
    std::condition_variable done;
    std::function<void(Job&)> work;

    std::vector<engine::Texture::Prepared> pictures;  // by texture, ready to hand over
    std::vector<float> samples;
    std::vector<std::weak_ptr<const engine::Texture>> textures;
    std::weak_ptr<const engine::AudioClip> clip;

    bool TryStart() {
        int queued = Queued;
        return state.compare_exchange_strong(queued, Running);
    }
    void Run() {
        work(*this);
        work = nullptr;
        {
            std::lock_guard lock(mutex);
            state = Done;
        }
        done.notify_all();
    }
    // Makes it here if nobody has started it, else waits until it is made.
    void RunOrWait() {
        if (TryStart()) {
            Run();
            return;
        }
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return state == Done; });
    }
    engine::Texture::Prepared TakePixels(std::size_t i) {
        RunOrWait();
        return i < pictures.size() ? std::move(pictures[i]) : engine::Texture::Prepared{};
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
                    job->Run();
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

engine::SpriteRef ArtLoader::SpriteNow(const std::string& key, const std::function<Image()>& draw,
                                       std::string name, float pixelsPerUnit) {
    return ToSprite(PictureNow(key, draw), std::move(name), pixelsPerUnit);
}

std::vector<std::shared_ptr<engine::Texture>> ArtLoader::PicturesLater(
    std::vector<std::string> keys, std::vector<Size> sizes, DrawPictures draw,
    const std::vector<std::string>& names) {
    auto job = std::make_shared<Job>();
    job->work = [cache = _cache, keys, sizes, draw = std::move(draw)](Job& j) {
        std::vector<Image> images;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::optional<Image> cached = cache->LoadPicture(keys[i]);
            if (!cached || cached->width != sizes[i].width || cached->height != sizes[i].height) {
                images.clear();
                break;
            }
            images.push_back(std::move(*cached));
        }
        if (images.size() != keys.size()) {
            images = draw();
            for (std::size_t i = 0; i < keys.size() && i < images.size(); ++i)
                cache->StorePicture(keys[i], images[i]);
        }
        for (Image& image : images)
            j.pictures.push_back(engine::Texture::Prepare(image.width, image.height, std::move(image.rgba)));
    };
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (std::size_t i = 0; i < keys.size() && i < sizes.size(); ++i) {
        std::shared_ptr<engine::Texture> texture = engine::Texture::Pending(
            sizes[i].width, sizes[i].height, [job, i] { return job->TakePixels(i); });
        if (texture && i < names.size())
            texture->name = names[i];
        job->textures.push_back(texture);
        textures.push_back(std::move(texture));
    }
    Queue(job);
    return textures;
}

engine::SpriteRef ArtLoader::SpriteLater(const std::string& key, Size size, std::function<Image()> draw,
                                         std::string name, float pixelsPerUnit) {
    std::vector<std::shared_ptr<engine::Texture>> textures =
        PicturesLater({key}, {size}, [draw = std::move(draw)] { return std::vector<Image>{draw()}; }, {name});
    return engine::MakeSprite(std::move(textures.front()), pixelsPerUnit, std::move(name));
}

engine::AudioClipRef ArtLoader::SoundLater(const std::string& key, std::string name, std::size_t frames,
                                           Synthesize synthesize) {
    auto job = std::make_shared<Job>();
    job->work = [cache = _cache, key, synthesize = std::move(synthesize)](Job& j) {
        if (std::optional<std::vector<float>> cached = cache->LoadSound(key, 1)) {
            j.samples = std::move(*cached);
            return;
        }
        j.samples = synthesize();
        cache->StoreSound(key, 1, j.samples);
    };
    engine::AudioClip::SampleSource onFirstRead;
    if (_mode == Mode::OnDemand) {
        onFirstRead = [job] {
            job->RunOrWait();
            return std::move(job->samples);
        };
    }
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::PendingFloat(std::move(name), 1, frames, onFirstRead);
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

void ArtLoader::Finish() {
    for (const std::shared_ptr<Job>& job : _jobs) {
        job->RunOrWait();
        Give(*job);
    }
    _jobs.clear();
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

engine::SpriteRef SpriteNow(ArtLoader* loader, const std::string& key, const std::function<Image()>& draw,
                            std::string name, float pixelsPerUnit) {
    if (loader)
        return loader->SpriteNow(key, draw, std::move(name), pixelsPerUnit);
    return ToSprite(draw(), std::move(name), pixelsPerUnit);
}

engine::SpriteRef SpriteLater(ArtLoader* loader, const std::string& key, ArtLoader::Size size,
                              std::function<Image()> draw, std::string name, float pixelsPerUnit) {
    if (loader)
        return loader->SpriteLater(key, size, std::move(draw), std::move(name), pixelsPerUnit);
    return ToSprite(draw(), std::move(name), pixelsPerUnit);
}

}  // namespace art
