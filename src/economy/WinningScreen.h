#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "table/TableParameters.h"

namespace engine {
class Camera;
class GroupOpacity;
class Image;
class SceneObject;
class Text;
class UiLayer;
}  // namespace engine
class CoinsUI;
class CoinVFX;
class ConfettiBurst;
class Underlay;

// The award of a won game: a row of slots, each worth a number of coins, is lit one slot after another
// like a roulette that slows down, stops on a slot drawn at random, pays that slot's coins into the
// player record and splashes coins to the counter. Slot 0 is the jackpot, with its own pictures and
// sound, confetti and two splashes. Then the won slot blinks, the award's layer fades out and the
// caller's completion runs.
//
// The coins are credited and saved when the roulette stops, whatever happens to the effects; the
// counter shows the new balance only when a splash coin reaches it (a slot worth less than 100 coins
// launches none). A new award stops the running one: its completion never runs and its coins still in
// flight no longer touch the counter.
//
// The component belongs on an object that stays active: the layers are switched through their
// component flag, and the routine must outlive them.
class WinningScreen : public engine::Component {
  public:
    CoinsUI* coinsUI = nullptr;
    std::vector<engine::Text*> awardTexts;    // label i shows entry i of awards
    std::vector<engine::Image*> awardImages;  // the slots; slot 0 is the jackpot
    std::vector<std::int32_t> awards;         // coins of each slot
    engine::SpriteRef jackpotGlow, jackpotNormal;
    engine::SpriteRef basicGlow, basicNormal;
    std::vector<engine::UiLayer*> mainCanvases;  // switched on for the award, off after it
    engine::UiLayer* awardCanvas = nullptr;      // the award's own layer, faded in and out
    Underlay* underlay = nullptr;                // dims what lies behind the award
    engine::AudioClipRef rollClip;               // one step of the roulette
    engine::AudioClipRef jackpotClip;            // the jackpot is won
    engine::AudioClipRef basicWinClip;           // another slot is won
    float nCycles = 0;                           // full turns before the stop
    engine::Vec2 minMax;           // x: step delay at the start; y: the one approached at the end
    float easeMultiplier = 1;      // factor on the end delay during the final turns
    std::int32_t nAwardFlash = 0;  // blinks of the won slot
    float awardDelay = 0;          // pause unit of the award, seconds
    TweenParameters fadeParams;    // twice its duration is the wait after the fade-out
    TweenParameters canvasFade;    // fade of the award's layer in and out
    ConfettiBurst* confettiParticles = nullptr;      // played for the jackpot
    CoinVFX* coinVFX = nullptr;                      // the coin splash
    std::vector<engine::SceneObject*> vfxPositions;  // origins of the two jackpot splashes
    engine::RoutineHandle awardRoutine;              // the running award, or none

    // Turns a slot's place on screen into the world point its coins splash from (the render system's
    // main camera when unset).
    engine::Camera* worldCamera = nullptr;
    // Draws the winning slot from 0..count-1; the engine's global generator when unset.
    std::function<int(int count)> slotPicker;

    // Shows or hides the underlay and switches every layer of mainCanvases on or off.
    void SetCanvases(bool isEnabled);
    // Starts the award (stopping one that runs, without its completion); onComplete runs when it has
    // ended and its layers are off.
    void GiveAward(std::function<void()> onComplete);

    // An award routine runs (false once it has ended or was stopped with its object).
    bool isRunning() const;
    // The slot drawn by the current (or last) award; -1 before the draw.
    int drawnSlot() const { return _slot; }
    // Coins of the drawn slot (0 before the draw).
    std::int32_t drawnAmount() const;
    // The current (or last) award has paid its coins.
    bool paid() const { return _paid; }
    // The slot shown lit, or -1 when none is.
    int litSlot() const;

    // The engine generator's draw of a slot: uniform over 0..count-1 (0 for no slots).
    static int DrawSlot(int count);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine Award(std::function<void()> onComplete);
    void ShowSlot(int slot, bool lit);
    void FadeCanvas(float alpha);
    void PlaySound(const engine::AudioClipRef& clip) const;
    int SlotCount() const { return static_cast<int>(awardImages.size()); }
    std::int32_t AmountOf(int slot) const;
    // Adds the slot's coins to the record and saves it; returns {old, new} balance.
    std::pair<std::int32_t, std::int32_t> Pay(std::int32_t amount);
    // Splashes `amount` coins from `origin`; when the first reaches the counter it shows `shown`, unless a
    // newer award has started meanwhile.
    void Splash(int amount, engine::Vec3 origin, std::int32_t shown);
    engine::Vec3 SlotPosition(int slot) const;
    engine::Vec3 JackpotOrigin(std::size_t index) const;

    engine::GroupOpacity* _awardCanvasGroup = nullptr;
    engine::Tween _canvasTween;
    int _slot = -1;
    bool _paid = false;
    std::uint64_t _serial = 0;  // counts awards, so a stopped one's coins leave the counter alone
};
