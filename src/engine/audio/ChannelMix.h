#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// One channel of the game's mixer: a clip's 16-bit samples, mono or interleaved stereo (read in place,
// never copied; mono plays on both sides), where it is, and how loud. The samples must stay alive while
// the channel is active.
struct MixChannel {
    static constexpr int kMaxVolume = 128;
    // A fade to silence takes this many frames (5.8 ms): short enough not to be heard as a fade, long
    // enough that cutting a sound off does not click.
    static constexpr std::size_t kFadeFrames = 256;

    const std::int16_t* samples = nullptr;  // frames * channels: left then right, or one for both
    std::size_t frames = 0;
    int channels = 2;          // 1 or 2
    std::size_t position = 0;  // next frame to play
    int volume = kMaxVolume;   // 0..kMaxVolume
    bool loop = false;
    bool active = false;       // false: free for the next sound
    std::size_t fadeLeft = 0;  // while fading out: frames until silent, when the channel is freed

    // The channel volume for a linear gain: 0..1 in kMaxVolume steps, rounded (louder gains play at
    // full volume, as a channel cannot amplify).
    static int VolumeFor(float gain);
    // Starts fading an active channel out (a fade under way goes on).
    void FadeOut() {
        if (active && fadeLeft == 0)
            fadeLeft = kFadeFrames;
    }
};

// Fills `out` (interleaved stereo, out.size() / 2 frames) with every active channel's next frames
// summed, each scaled by volume / kMaxVolume, and the sum held to the 16-bit range. A channel that
// reaches the end of its clip is freed (inactive) there; a looping one starts over; a fading one is
// scaled down frame by frame as well, and freed when silent. Paused, `out` is
// silence and no channel moves on. Runs on the audio device's thread: it allocates nothing.
void MixChannels(std::span<MixChannel> channels, bool paused, std::span<std::int16_t> out);

}  // namespace engine
