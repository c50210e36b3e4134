#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

// Every sound the game makes, synthesized by our own code.
enum class Sound : int {
    CardOpen,          // a card turned face up: short papery flick
    CardPlace,         // a card put on a column: soft tap
    CardToFoundation,  // a card sent home: tap with a bright ping
    WrongMove,         // refused move: low muted double buzz
    StockDraw,         // three cards drawn: three quick flicks
    StockRestart,      // the pile starts over: riffle sweep
    DealStart,         // a new deal: a short riffle
    Win,               // game won: rising major arpeggio with bells
    ButtonClick,       // any button: short click
    PopupOpen,         // a popup or the menu opens: soft rising blip
    PopupClose,        // it closes: soft falling blip
    Coin,              // a coin: bright double ping
    RouletteTick,      // one step of the award roulette
    RouletteStop,      // the roulette lands on a slot
    Jackpot,           // the jackpot slot: coins shower and a chord
};
constexpr int kSoundCount = 15;

// Mono float samples (-1..1) at engine::AudioClip::kSampleRate, starting and ending at silence.
std::vector<float> Synthesize(Sound sound);
// Its length, known without making it: Synthesize(sound).size() == SoundFrames(sound).
double SoundSeconds(Sound sound);
std::size_t SoundFrames(Sound sound);

// The name a sound is looked up by ("cardOpen", "cardPlace", ...; lower camel case of the enum).
std::string_view SoundName(Sound sound);
std::optional<Sound> SoundFromName(std::string_view name);

class ArtLoader;

// Makes each clip once, on first request, and hands out the same shared clip after that. With a
// loader the clips come from it (the disk cache, worker threads, or their first reader); without one
// each is synthesized when first asked for.
class SoundBank {
  public:
    explicit SoundBank(ArtLoader* loader = nullptr) : _loader(loader) {}

    engine::AudioClipRef Clip(Sound sound);
    // Null (with a log line) for an unknown name.
    engine::AudioClipRef Clip(std::string_view name);

  private:
    ArtLoader* _loader;
    std::array<engine::AudioClipRef, kSoundCount> _clips{};
};

}  // namespace art
