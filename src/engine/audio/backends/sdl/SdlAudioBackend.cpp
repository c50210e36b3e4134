#include "engine/audio/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/ChannelMix.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// Frames the device asks for at a time: 512 (11.6 ms) keeps latency low. Closing the device waits for
// about two of them, which is done while the rest of the game tears down (BeginClose).
constexpr int kDeviceBufferFrames = 512;

// A voice id carries its channel in the low bits and a running count above them, so finding a voice's
// channel is one look-up, and a channel taken over by a later voice no longer answers to the old id.
constexpr int kChannelBits = 8;
static_assert(kMaxChannels <= (1 << kChannelBits));
constexpr VoiceId kChannelMask = (VoiceId{1} << kChannelBits) - 1;
constexpr std::size_t kNone = ~std::size_t{0};
// How long the close waits at most for the fade to be mixed (a few device buffers).
constexpr int kFadeWaitMs = 100;

// The game's own mixer on an SDL audio device. Channels (MixChannel) are mixed on the device's thread,
// in SDL's callback, which SDL runs with the device locked; every call here that touches a channel
// takes the same lock. A channel reads its clip's samples in place: the clip is held (`_held`) until
// the channel is reused or the device is closed, so the callback never reads a clip the game let go.
class SdlAudioBackend : public IAudioBackend {
  public:
    SdlAudioBackend() : _channels(kInitialChannels), _held(kInitialChannels) {}

    ~SdlAudioBackend() override {
        if (_device == 0)
            return;
        BeginClose();
        _closer.join();
        // The device thread has stopped: no channel is read any more, and the clips can go.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the default output device at the clips' own format (SDL converts if the device differs).
    bool Open(std::string& error) {
        SDL_AudioSpec want{};
        want.freq = AudioClip::kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = AudioClip::kChannels;
        want.samples = kDeviceBufferFrames;
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (_device == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    const char* name() const override { return "sdl"; }

    VoiceId Play(const AudioClipRef& clip, float gain, bool loop) override {
        if (!clip || _closer.joinable())
            return 0;
        const std::span<const std::int16_t> samples = clip->samples();
        AudioClipRef released;  // the clip the channel played before, let go outside the lock
        Lock lock(_device);
        std::size_t channel = FreeChannel();
        if (channel == _channels.size()) {
            if (_channels.size() >= kMaxChannels)
                return 0;
            // Every channel is busy: add more rather than drop the sound.
            const std::size_t more = std::min<std::size_t>(_channels.size() * 2, kMaxChannels);
            _channels.resize(more);
            _held.resize(more);
        }
        MixChannel& ch = _channels[channel];
        ch = MixChannel{};
        ch.samples = samples.data();
        ch.channels = clip->channels();
        ch.frames = samples.size() / static_cast<std::size_t>(ch.channels);
        ch.volume = MixChannel::VolumeFor(gain);
        ch.loop = loop;
        ch.active = true;
        Held& held = _held[channel];
        released = std::exchange(held.clip, clip);
        held.voice = (++_next << kChannelBits) | channel;
        return held.voice;
    }

    void Stop(VoiceId voice) override {
        if (const std::size_t channel = ChannelOf(voice); channel != kNone) {
            Lock lock(_device);
            _channels[channel].active = false;
        }
    }

    void SetGain(VoiceId voice, float gain) override {
        if (const std::size_t channel = ChannelOf(voice); channel != kNone) {
            Lock lock(_device);
            _channels[channel].volume = MixChannel::VolumeFor(gain);
        }
    }

    bool IsPlaying(VoiceId voice) const override {
        const std::size_t channel = ChannelOf(voice);
        if (channel == kNone)
            return false;
        Lock lock(_device);
        return _channels[channel].active;
    }

    void StopAll() override {
        if (_closer.joinable())
            return;
        Lock lock(_device);
        for (MixChannel& ch : _channels)
            ch.active = false;
    }

    void SetPaused(bool paused) override {
        if (_closer.joinable())
            return;
        Lock lock(_device);
        _paused = paused;
    }

    // Fades every sound out and closes the device on a thread of its own: SDL's close lets the last
    // buffers play out (about two buffer lengths), which then passes while the game tears down.
    // Nothing plays afterwards; the destructor waits for the close.
    void BeginClose() override {
        if (_closer.joinable())
            return;
        bool fading = false;
        {
            Lock lock(_device);
            for (MixChannel& ch : _channels) {
                if (_paused)
                    ch.active = false;  // already silent: a fade would be heard as a last blip
                else
                    ch.FadeOut();
                fading = fading || ch.active;
            }
            _closing = true;
        }
        _closer = std::thread([this, fading] {
            // The fade is mixed into the device's next buffer; closing before it would cut the sound
            // off where the last buffer ends. Bounded, should the device thread stall.
            for (int waited = 0; fading && !_faded.load(std::memory_order_acquire) && waited < kFadeWaitMs;
                 ++waited)
                SDL_Delay(1);
            SDL_CloseAudioDevice(_device);
            SDL_TLSCleanup();  // SDL frees its per-thread data only for threads it started
        });
    }

  private:
    // Holds the device's lock (the one SDL holds around the callback) for a scope.
    class Lock {
      public:
        explicit Lock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
        ~Lock() { SDL_UnlockAudioDevice(_device); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        SDL_AudioDeviceID _device;
    };

    struct Held {
        AudioClipRef clip;  // what the channel reads, kept alive until the channel is reused
        VoiceId voice = 0;  // the voice that last took the channel
    };

    // On the device's thread, with the device locked.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto& backend = *static_cast<SdlAudioBackend*>(self);
        MixChannels(backend._channels, backend._paused,
                    std::span(reinterpret_cast<std::int16_t*>(stream),
                              static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
        if (backend._closing && std::none_of(backend._channels.begin(), backend._channels.end(),
                                             [](const MixChannel& ch) { return ch.active; }))
            backend._faded.store(true, std::memory_order_release);
    }

    // The first free channel, or the channel count when all are busy; under the lock.
    std::size_t FreeChannel() const {
        const auto it =
            std::find_if(_channels.begin(), _channels.end(), [](const MixChannel& ch) { return !ch.active; });
        return static_cast<std::size_t>(it - _channels.begin());
    }

    // The channel the voice took, while no later voice took it over; kNone otherwise, and once the
    // device is closing. Whether it still sounds is the channel's state, read under the lock.
    std::size_t ChannelOf(VoiceId voice) const {
        const auto channel = static_cast<std::size_t>(voice & kChannelMask);
        if (voice == 0 || _closer.joinable() || channel >= _held.size() || _held[channel].voice != voice)
            return kNone;
        return channel;
    }

    SDL_AudioDeviceID _device = 0;
    std::vector<MixChannel> _channels;  // read by the callback: changed only under the lock
    bool _paused = false;               // likewise
    bool _closing = false;              // likewise
    std::atomic<bool> _faded{false};    // set by the callback once closing and silent
    std::vector<Held> _held;            // the main thread's side of each channel
    VoiceId _next = 0;
    std::thread _closer;
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(error)) {
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return backend;
}

std::unique_ptr<IAudioBackend> CreateSdlAudioBackendOnOwnThread(std::string& error) {
    std::unique_ptr<IAudioBackend> backend = CreateSdlAudioBackend(error);
    SDL_TLSCleanup();
    return backend;
}

}  // namespace engine
