/*
 * Runs the award as one routine: fade in, roulette, payment, splashes, blinking, fade out, then
 * the caller's callback. GiveAward resets the shared state and raises a serial number before
 * starting that routine, and splash callbacks compare the serial so that a replaced award cannot
 * write to the counter. The payment goes into the player record before any coin flies, so the
 * effects just decide when the counter catches up. Which slot is lit is kept solely in the slot
 * images' sprites.
 */
#include "economy/WinningScreen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/CoinVFX.h"
#include "economy/CoinsUI.h"
#include "economy/award/ConfettiBurst.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "player/SaveController.h"
#include "ui/audio/AudioManager.h"
#include "ui/helpers/EngineExtensions.h"
#include "ui/popups/base/Underlay.h"

namespace {

// The jackpot pays in two splashes of these sizes; another slot splashes two coins per 100 it pays.
constexpr int kJackpotFirstSplash = 6;
constexpr int kJackpotSecondSplash = 7;
constexpr std::int32_t kCoinsPerSplashPair = 100;

}  // namespace

void WinningScreen::OnCreate() {
    // Without a canvas the group stays null and FadeCanvas starts no tween, yet the award still
    // runs with all its waits.
    if (awardCanvas)
        _awardCanvasGroup = &EngineExtensions::GetOrAddComponent<engine::GroupOpacity>(awardCanvas->object());
    else
        engine::Log::Warning("WinningScreen: no award canvas, the award will not fade");
}

void WinningScreen::OnStart() {
    for (std::size_t i = 0; i < awards.size(); ++i) {
        // The two lists may differ in length; labels beyond the last amount keep their text.
        if (i < awardTexts.size() && awardTexts[i])
            awardTexts[i]->SetText(std::to_string(awards[i]));
    }
}

void WinningScreen::OnDestroy() {
    // The fade acts on the canvas's opacity group, not on this component, so it is stopped
    // explicitly.
    _canvasTween.Kill();
}

void WinningScreen::SetCanvases(bool isEnabled) {
    if (underlay) {
        if (isEnabled)
            underlay->Show();
        else
            underlay->Hide();
    }
    for (engine::UiLayer* canvas : mainCanvases) {
        if (canvas)
            canvas->SetEnabled(isEnabled);
    }
}

void WinningScreen::GiveAward(std::function<void()> onComplete) {
    SetCanvases(true);
    // The old routine and fade must end before the state is reset, or they could light slots or
    // change the opacity under the new award. Raising the serial then disowns the splash coins
    // still in flight, which stopping the routine does not recall.
    StopRoutine(awardRoutine);
    _canvasTween.Kill();
    ++_serial;
    _slot = -1;
    _paid = false;
    for (int i = 0; i < SlotCount(); ++i)
        ShowSlot(i, false);
    awardRoutine = StartRoutine(Award(std::move(onComplete)));
    if (!awardRoutine)
        engine::Log::Error("WinningScreen: the award could not start (its object is inactive)");
}

bool WinningScreen::isRunning() const {
    return awardRoutine && scene().routines().IsRunning(awardRoutine);
}

int WinningScreen::DrawSlot(int count) {
    return count > 0 ? engine::Random::Range(0, count) : 0;
}

std::int32_t WinningScreen::drawnAmount() const {
    return _slot >= 0 ? AmountOf(_slot) : 0;
}

int WinningScreen::litSlot() const {
    for (int i = 0; i < SlotCount(); ++i) {
        const engine::Image* image = awardImages[static_cast<std::size_t>(i)];
        // A slot whose sprite is unset never counts as lit, even if the glow sprite is unset too
        // and the two would compare equal.
        if (image && image->sprite() && image->sprite() == (i == 0 ? jackpotGlow : basicGlow))
            return i;
    }
    return -1;
}

std::int32_t WinningScreen::AmountOf(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < awards.size()
               ? awards[static_cast<std::size_t>(slot)]
               : 0;
}

void WinningScreen::ShowSlot(int slot, bool lit) {
    if (slot < 0 || slot >= SlotCount())
        return;
    engine::Image* image = awardImages[static_cast<std::size_t>(slot)];
    if (!image)
        return;
    if (slot == 0)
        image->SetSprite(lit ? jackpotGlow : jackpotNormal);
    else
        image->SetSprite(lit ? basicGlow : basicNormal);
}

void WinningScreen::FadeCanvas(float alpha) {
    // Ending the previous fade first keeps two tweens from pulling the same opacity in different
    // directions.
    _canvasTween.Kill();
    if (_awardCanvasGroup)
        _canvasTween =
            engine::Tweens::Fade(*_awardCanvasGroup, alpha, canvasFade.duration).SetEase(canvasFade.ease);
}

void WinningScreen::PlaySound(const engine::AudioClipRef& clip) const {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(clip, true);
}

std::pair<std::int32_t, std::int32_t> WinningScreen::Pay(std::int32_t amount) {
    SaveController* save = SaveController::Instance();
    if (!save) {
        engine::Log::Error("WinningScreen: no save controller, the award of " + std::to_string(amount) +
                           " coins is lost");
        return {0, 0};
    }
    const std::int32_t old = save->playerData.coins;
    // A balance at the edge of the 32-bit range stops there instead of wrapping round.
    save->playerData.coins = PlayerData::Balance(static_cast<std::int64_t>(old) + amount);
    save->SaveData(false);
    return {old, save->playerData.coins};
}

void WinningScreen::Splash(int amount, engine::Vec3 origin, std::int32_t shown) {
    if (!coinVFX || amount <= 0)
        return;
    // The serial is copied now and compared when the first coin lands. If GiveAward has run in
    // between, the numbers differ and the counter is left alone.
    const std::uint64_t serial = _serial;
    coinVFX->SplashVFX(amount, origin, [this, serial, shown] {
        if (serial == _serial && coinsUI)
            coinsUI->UpdateUI(shown);
    });
}

engine::Vec3 WinningScreen::SlotPosition(int slot) const {
    if (slot < 0 || slot >= SlotCount() || !awardImages[static_cast<std::size_t>(slot)])
        return transform().position();
    const engine::Image& image = *awardImages[static_cast<std::size_t>(slot)];
    const engine::Camera* camera = worldCamera;
    if (!camera) {
        if (const auto* render = scene().GetSystem<engine::RenderSystem>())
            camera = render->mainCamera();
    }
    // The slot lives in screen space, so its rectangle's centre is converted to a world point.
    // Lacking a camera or rectangle, the image's own position serves instead. The depth does not
    // matter, since the splash sets its own z.
    const engine::UiRect* rect = image.object().GetComponent<engine::UiRect>();
    if (!camera || !rect)
        return image.transform().position();
    const engine::Vec2 c = rect->ScreenRect().Center();
    return camera->ScreenToWorld({c.x, c.y, 0});
}

engine::Vec3 WinningScreen::JackpotOrigin(std::size_t index) const {
    if (index < vfxPositions.size() && vfxPositions[index])
        return vfxPositions[index]->transform().position();
    engine::Log::Warning("WinningScreen: jackpot splash point " + std::to_string(index) +
                         " missing, the coins start at the jackpot slot");
    return SlotPosition(0);
}

engine::Routine WinningScreen::Award(std::function<void()> onComplete) {
    const int count = SlotCount();

    // The layer fades in.
    FadeCanvas(1);
    // The wait covers the fade and three more of its lengths: a fade of 0.25 s holds the roulette
    // back for 1 s.
    co_await engine::WaitSeconds{4 * canvasFade.duration};

    if (count == 0) {
        engine::Log::Warning("WinningScreen: no award slots, nothing to give");
    } else {
        // The draw and the roulette: every step lights the next slot and waits a little longer than the
        // last, so the lights slow down towards the stop.
        const int w = std::clamp(slotPicker ? slotPicker(count) : DrawSlot(count), 0, count - 1);
        _slot = w;
        int cycle = 0;
        // Number of steps before the stop. With 2 turns, 5 slots and w = 3 it is 13: steps 0 to 12
        // run, the last one lights slot 12 % 5 = 2, and the stop below moves the light to slot 3.
        // A whole nCycles is what makes the last step end right before w.
        const float target = nCycles * static_cast<float>(count) + static_cast<float>(w);
        for (int i = 0; static_cast<float>(i) < target; ++i) {
            const int k = i % count;
            if (k == 0) {
                ++cycle;
                // The previous slot goes dark before the next one lights. With a single slot both
                // calls hit slot 0, and the reverse order would leave it dark.
                ShowSlot(count - 1, false);
            } else {
                ShowSlot(k - 1, false);
            }
            ShowSlot(k, true);
            const float lo = minMax.x;
            // The cycle count starts at 1 in the first turn, so with nCycles = 2 the longer end
            // delay already applies from the second turn.
            const float hi = static_cast<float>(cycle) >= nCycles ? minMax.y * easeMultiplier : minMax.y;
            PlaySound(rollClip);
            const float t = static_cast<float>(i) / target;
            // The fifth power keeps the delay near minMax.x for most of the run: halfway, t = 0.5
            // adds just 1/32 of the difference. A target of 0 never enters the loop, so the
            // division above is never by zero.
            co_await engine::WaitSeconds{lo + (hi - lo) * t * t * t * t * t};
        }

        // The stop on the drawn slot.
        ShowSlot(w == 0 ? count - 1 : w - 1, false);
        PlaySound(w == 0 ? jackpotClip : basicWinClip);
        ShowSlot(w, true);
        PlaySound(rollClip);
        co_await engine::WaitSeconds{awardDelay};

        // The pay: into the record at once, onto the counter when the coins arrive.
        const std::int32_t amount = AmountOf(w);
        if (static_cast<std::size_t>(w) >= awards.size())
            engine::Log::Warning("WinningScreen: slot " + std::to_string(w) +
                                 " has no amount, it pays nothing");
        const auto [oldCoins, newCoins] = Pay(amount);
        _paid = true;
        const std::int32_t diff = newCoins - oldCoins;
        if (w == 0) {
            if (confettiParticles)
                confettiParticles->Play();
            // The first splash brings the counter halfway and the second to the full balance: from
            // 100 with an award of 501 it shows 350, then 601.
            Splash(kJackpotFirstSplash, JackpotOrigin(0), oldCoins + diff / 2);
            co_await engine::WaitSeconds{awardDelay};
            Splash(kJackpotSecondSplash, JackpotOrigin(1), newCoins);
        } else {
            // Dividing first rounds down to whole hundreds, so 250 coins launch 4 and 99 launch
            // none.
            Splash(amount / kCoinsPerSplashPair * 2, SlotPosition(w), newCoins);
        }

        // The won slot blinks.
        for (std::int32_t n = 0; n < nAwardFlash; ++n) {
            ShowSlot(w, false);
            co_await engine::WaitSeconds{awardDelay};
            // Ending on the lit state leaves the won slot glowing through the fade-out.
            ShowSlot(w, true);
            co_await engine::WaitSeconds{awardDelay};
        }
    }

    // The layer fades out, and the caller takes over.
    FadeCanvas(0);
    // This wait uses fadeParams while the fade uses canvasFade, so twice the former has to cover
    // the latter or the layers switch off mid-fade.
    co_await engine::WaitSeconds{2 * fadeParams.duration};
    SetCanvases(false);
    // The handle is cleared before the callback, so a callback that calls GiveAward neither stops
    // this routine nor has its new handle wiped.
    awardRoutine = {};
    if (onComplete)
        onComplete();
}
