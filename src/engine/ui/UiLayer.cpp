/*
 * Walks the object tree below a layer, once to append draw items and once to find what lies under
 * a point. Both walks start from the root space and resolve each child's space from its parent's
 * on the way down, so no rect has to be asked for its own. The root space is kept with a serial
 * that moves only when the space differs, which lets rects check their kept layouts cheaply.
 */
#include "engine/ui/UiLayer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

const GroupOpacity* EnabledGroup(const SceneObject& o) {
    const auto* g = o.GetComponent<GroupOpacity>();
    return g && g->enabled() ? g : nullptr;
}

// An object without a rect passes its parent's space on, so its children lay out against the
// nearest rect above.
UiSpace ChildSpace(const SceneObject& o, const UiSpace& parent) {
    const auto* rect = o.GetComponent<UiRect>();
    return rect ? rect->Resolve(parent) : parent;
}

// Rects that don't meet give a zero size, not a negative one: spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and a width of 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const RectMask* EnabledMask(const SceneObject& o) {
    const auto* m = o.GetComponent<RectMask>();
    return m && m->enabled() ? m : nullptr;
}

// One context serves the whole walk, so each call must put the clip back before it returns, or the
// mask would leak onto later siblings. Opacity goes down by value and multiplies: a 0.5 group
// inside a 0.5 group draws at 0.25.
void DrawTree(SceneObject& o, const UiSpace& space, float alpha, UiDrawContext& context) {
    if (const auto* g = EnabledGroup(o))
        alpha *= g->alpha;
    if (alpha <= 0)
        return;  // nothing below can show
    const bool wasClipped = context.clipped;
    const Rect oldClip = context.clip;
    if (EnabledMask(o)) {
        const Rect mask = space.ScreenRect();
        context.clip = wasClipped ? Intersect(oldClip, mask) : mask;
        context.clipped = true;
        if (context.clip.w <= 0 || context.clip.h <= 0) {
            context.clipped = wasClipped;
            context.clip = oldClip;
            return;
        }
    }
    // Set on each entry, just before this object's own graphics, because the previous sibling's
    // subtree left its own value here.
    context.alpha = alpha;
    for (const auto& c : o.components()) {
        if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
            graphic->Draw(context, space);
    }
    for (Transform* child : o.transform().children()) {
        SceneObject& co = child->object();
        if (!co.activeInHierarchy() || co.GetComponent<UiLayer>())
            continue;  // a nested layer draws its own subtree
        DrawTree(co, ChildSpace(co, space), alpha, context);
    }
    context.clipped = wasClipped;
    context.clip = oldClip;
}

// Goes through the tree in the reverse of the draw order, last sibling first and children before
// their parent's graphics, so the first hit is the topmost one.
SceneObject* HitTree(SceneObject& o, const UiSpace& space, Vec2 px) {
    if (const auto* g = EnabledGroup(o); g && !g->blocksRaycasts)
        return nullptr;
    // A point outside the mask rules out the whole subtree, including children that stick out of
    // it.
    if (EnabledMask(o) && !space.ScreenRect().Contains(px))
        return nullptr;
    const auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject& co = (*it)->object();
        if (!co.activeInHierarchy() || co.GetComponent<UiLayer>())
            continue;
        if (SceneObject* hit = HitTree(co, ChildSpace(co, space), px))
            return hit;
    }
    for (const auto& c : o.components()) {
        auto* graphic = dynamic_cast<UiGraphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
            space.ScreenRect().Contains(px))
            return &o;
    }
    return nullptr;
}

}  // namespace

// A null answer is kept too, until the attach version moves.
inline const UiScaler* UiLayer::Scaler() const {
    const std::uint64_t attach = scene().attachVersion();
    if (_scalerAttach != attach) {
        _scaler = object().GetComponent<UiScaler>();
        _scalerAttach = attach;
    }
    return _scaler;
}

float UiLayer::scaleFactor() const {
    const UiScaler* scaler = Scaler();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

Vec2 UiLayer::windowSize() const {
    return UiSystem::WindowSizeOf(scene());
}

// A disabled scaler is reported as null, so switching it on or off counts as a changed setting.
[[gnu::always_inline]] inline UiLayer::RootSettings UiLayer::CurrentRootSettings() const {
    const UiScaler* found = Scaler();
    const auto* ui = scene().GetSystem<UiSystem>();
    return {UiSystem::WindowSizeOf(scene()), found && found->enabled() ? found : nullptr,
            ui ? ui->widestLayoutAspect : 0};
}

// The scaler's fields are read only once its pointer is known to match and not be null.
[[gnu::always_inline]] inline bool UiLayer::KeptFor(const RootSettings& now) const {
    const RootKept& k = _rootKept;
    return k.valid && SameBits(k.window, now.window) && k.scaler == now.scaler &&
           SameBits(k.widest, now.widest) &&
           (!now.scaler || (SameBits(k.reference, now.scaler->referenceResolution) &&
                            SameBits(k.match, now.scaler->matchWidthOrHeight)));
}

// RootSpace() is called here for its side effect of refreshing the kept space and serial before
// the comparison.
bool UiLayer::RootSerialIs(std::uint64_t serial) const {
    if (!KeptFor(CurrentRootSettings()))
        RootSpace();
    return _rootKept.serial == serial;
}

UiSpace UiLayer::RootSpace() const {
    const RootSettings now = CurrentRootSettings();
    if (KeptFor(now))
        return _rootKept.space;
    const Vec2 window = now.window;
    const UiScaler* scaler = now.scaler;
    const float widest = now.widest;
    RootKept& k = _rootKept;
    const float s = scaler ? scaler->ScaleForWindow(window) : 1.0f;
    UiSpace space;
    // With a 1920x1080 window and a scale of 2, the root rect is 960x540 units.
    space.rect = {0, 0, window.x / s, window.y / s};
    space.origin = {0, 0};
    space.scale = {s, s};
    space.windowHeight = window.y;
    // Changed settings that lead to an equal space keep the serial, so layouts resolved from it
    // stay valid. The first run gives 1.
    const std::uint64_t serial = k.valid && k.space == space ? k.serial : k.serial + 1;
    k = {true,
         window,
         scaler,
         scaler ? scaler->referenceResolution : Vec2{},
         scaler ? scaler->matchWidthOrHeight : 0,
         widest,
         space,
         serial};
    return space;
}

void UiLayer::CollectDrawItems(DrawList& list) {
    if (!isActiveAndEnabled())
        return;
    UiDrawContext context{list, _sortingLayer, _sortingOrder, 1};
    // The layer's own object takes the root space as it is; a rect on it is not resolved.
    DrawTree(object(), RootSpace(), 1, context);
}

SceneObject* UiLayer::Raycast(Vec2 windowPx) const {
    if (!isActiveAndEnabled())
        return nullptr;
    return HitTree(object(), RootSpace(), windowPx);
}

void UiLayer::OnEnable() {
    if (auto* ui = scene().GetSystem<UiSystem>()) {
        // Taken before AddLayer, so the layer is added with its new serial.
        _enableSerial = ui->NextSerial();
        ui->AddLayer(*this);
    }
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->RegisterProvider(*this);
}

void UiLayer::OnDisable() {
    if (auto* ui = scene().GetSystem<UiSystem>())
        ui->RemoveLayer(*this);
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->UnregisterProvider(*this);
}

}  // namespace engine
