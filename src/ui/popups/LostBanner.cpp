/*
 * Polls the watch on each update and touches the canvas only when the answer changes; without a
 * watch the banner counts as not shown.
 */
#include "ui/popups/LostBanner.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayer.h"
#include "table/WinWatch.h"

void LostBanner::OnStart() {
    if (rewindButton)
        _click = rewindButton->onClick.SubscribeScoped([this] {
            if (watch)
                watch->Rewind();
        });
    // Matches the initial false in _shown, because OnUpdate leaves the canvas alone while the two
    // answers agree.
    if (canvas)
        canvas->SetEnabled(false);
}

void LostBanner::OnUpdate() {
    const bool show = watch && watch->lostBannerVisible();
    if (show == _shown)
        return;
    _shown = show;
    if (canvas)
        canvas->SetEnabled(show);
}
