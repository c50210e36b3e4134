#include "engine/audio/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// Frames the device asks for at a time: 512 (11.6 ms) keeps latency low, and closing the device waits
// for a few of them (the driver lets what it was handed play out), so quitting is quicker too.
constexpr int kDeviceBufferFrames = 512;

class SdlAudioBackend : public IAudioBackend {
  public:
    SdlAudioBackend(int frequency, Uint16 format, int channels)
        : _frequency(frequency), _format(format), _channels(channels) {
        _channelCount = Mix_AllocateChannels(kInitialChannels);
        _channelVoice.assign(static_cast<std::size_t>(_channelCount), 0);
    }

    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, cached] : _chunks)
            Mix_FreeChunk(cached.chunk);  // the samples belong to the clip or cached.converted
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl_mixer"; }

    VoiceId Play(const AudioClipRef& clip, float gain, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk)
            return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && _channelCount < kMaxChannels) {
            // Every channel is busy: allocate more and try again rather than drop the sound.
            _channelCount = Mix_AllocateChannels(std::min(_channelCount * 2, kMaxChannels));
            _channelVoice.resize(static_cast<std::size_t>(_channelCount), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0 || channel >= _channelCount)
            return 0;
        const VoiceId id = ++_next;
        if (const VoiceId old = _channelVoice[static_cast<std::size_t>(channel)])
            _voiceChannel.erase(old);
        _channelVoice[static_cast<std::size_t>(channel)] = id;
        _voiceChannel[id] = channel;
        Mix_Volume(channel, ToMixVolume(gain));
        return id;
    }

    void Stop(VoiceId voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0)
            Mix_HaltChannel(channel);
    }

    void SetGain(VoiceId voice, float gain) override {
        if (const int channel = ChannelOf(voice); channel >= 0)
            Mix_Volume(channel, ToMixVolume(gain));
    }

    bool IsPlaying(VoiceId voice) const override {
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void StopAll() override { Mix_HaltChannel(-1); }

    void SetPaused(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

  private:
    struct Cached {
        AudioClipRef clip;             // the samples played when the device plays the clip's format
        std::vector<Uint8> converted;  // otherwise, the samples in the device's format
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixVolume(float gain) {
        return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    // The channel still owned by the voice, or -1 once the channel went to another voice.
    int ChannelOf(VoiceId voice) const {
        auto it = _voiceChannel.find(voice);
        if (it == _voiceChannel.end())
            return -1;
        return _channelVoice[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
    }

    // The chunk SDL_mixer plays for the clip, made at its first play and kept for every later one. A
    // clip is stored in the mixer's format, so when the device plays that format too the chunk plays
    // the clip's own samples (SDL_mixer only reads them; the cache keeps the clip alive); otherwise
    // they are converted once to the device's format.
    Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
        if (auto it = _chunks.find(clip->id()); it != _chunks.end())
            return it->second.chunk;
        Cached cached;
        cached.clip = clip;
        const std::span<const std::int16_t> samples = clip->stereoSamples();
        const int length = static_cast<int>(samples.size_bytes());
        Uint8* played = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
        Uint32 bytes = static_cast<Uint32>(length);
        SDL_AudioCVT cvt;
        const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate,
                                             _format, static_cast<Uint8>(_channels), _frequency);
        if (needed < 0)
            return nullptr;
        if (needed == 1) {
            cached.converted.resize(static_cast<std::size_t>(length) *
                                    static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(cached.converted.data(), samples.data(), static_cast<std::size_t>(length));
            cvt.buf = cached.converted.data();
            cvt.len = length;
            if (SDL_ConvertAudio(&cvt) != 0)
                return nullptr;
            cached.converted.resize(static_cast<std::size_t>(cvt.len_cvt));
            cached.converted.shrink_to_fit();
            played = cached.converted.data();
            bytes = static_cast<Uint32>(cached.converted.size());
        }
        cached.chunk = Mix_QuickLoad_RAW(played, bytes);
        if (!cached.chunk)
            return nullptr;
        Mix_Chunk* chunk = cached.chunk;
        _chunks.emplace(clip->id(), std::move(cached));
        return chunk;
    }

    int _frequency;
    Uint16 _format;
    int _channels;
    int _channelCount = 0;
    VoiceId _next = 0;
    std::vector<VoiceId> _channelVoice;                 // voice that last took each channel
    std::unordered_map<VoiceId, int> _voiceChannel;     // only voices that still own a channel
    std::unordered_map<std::uint64_t, Cached> _chunks;  // by clip id
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<SdlAudioBackend>(frequency, format, channels);
}

std::unique_ptr<IAudioBackend> CreateSdlAudioBackendOnOwnThread(std::string& error) {
    std::unique_ptr<IAudioBackend> backend = CreateSdlAudioBackend(error);
    SDL_TLSCleanup();
    return backend;
}

}  // namespace engine
