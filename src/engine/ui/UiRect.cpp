#include "engine/ui/UiRect.h"

#include "engine/core/Scene.h"
#include "engine/ui/ProportionKeeper.h"
#include "engine/ui/UiLayer.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Vec2 UiRect::anchoredPosition() const {
    const Vec2 sd = sizeDelta();
    return _offsetMin + Mul(sd, _pivot);
}

void UiRect::Assign(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    if (SameBits(anchorMin, _anchorMin) && SameBits(anchorMax, _anchorMax) &&
        SameBits(offsetMin, _offsetMin) && SameBits(offsetMax, _offsetMax))
        return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _offsetMin = offsetMin;
    _offsetMax = offsetMax;
    PlacementChanged();
}

void UiRect::PlacementChanged() {
    scene().BumpLayoutVersion();
}

void UiRect::SetPivot(Vec2 pivot) {
    if (SameBits(pivot, _pivot))
        return;
    _pivot = pivot;
    PlacementChanged();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    const Vec2 sd = sizeDelta();
    SetOffsets(position - Mul(sd, _pivot), position + Mul(sd, Vec2{1, 1} - _pivot));
}

void UiRect::SetSizeDelta(Vec2 sd) {
    const Vec2 ap = anchoredPosition();
    SetOffsets(ap - Mul(sd, _pivot), ap + Mul(sd, Vec2{1, 1} - _pivot));
}

void UiRect::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    Assign(anchor, anchor, position - Mul(size, _pivot), position + Mul(size, Vec2{1, 1} - _pivot));
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
    Assign({0, 0}, {1, 1}, {left, bottom}, {-right, -top});
}

UiRect* UiRect::parentRect() const {
    if (object().GetComponent<UiLayer>())
        return nullptr;
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        if (auto* r = p->GetComponent<UiRect>())
            return r;
        if (p->GetComponent<UiLayer>())
            return nullptr;
    }
    return nullptr;
}

UiLayer* UiRect::layer() const {
    return object().GetComponentInParent<UiLayer>();
}

Vec2 UiRect::size() const {
    const Rect& r = Fresh().space.rect;
    return {r.w, r.h};
}

UiSpace UiRect::ResolveSpace() const {
    return Fresh().space;
}

// The space the children of the nearest rect or layer above `object` are laid out in: a layer covers
// the window, a rect resolves against what is above it, an object without either passes it through,
// and above everything lies the empty space.
UiRect::Resolved UiRect::ResolveAbove(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        if (const auto* layer = p->GetComponent<UiLayer>()) {
            const UiSpace root = layer->RootSpace();
            return {root, layer, layer->rootSerial(), true};
        }
        if (const auto* rect = p->GetComponent<UiRect>())
            return rect->Fresh();
    }
    return {};
}

// Asked many times a frame (every size and space of a rect): the kept answer is handed out by reference.
const UiRect::Resolved& UiRect::Fresh() const {
    const std::uint64_t version = scene().layoutVersion();
    if (_keptVersion == version && (!_kept.layer || _kept.layer->RootSerialIs(_kept.rootSerial)))
        return _kept;
    Resolved r;
    if (const auto* layer = object().GetComponent<UiLayer>()) {
        const UiSpace root = layer->RootSpace();
        r = {root, layer, layer->rootSerial(), true};
    } else {
        r = ResolveAbove(object());
        r.space = Resolve(r.space);
        r.keepable = r.keepable && !(_keeper && _keeper->isActiveAndEnabled());
    }
    transform().WatchForLayout();  // from now on a move of this rect's object moves the version
    _kept = r;
    _keptVersion = r.keepable ? version : 0;
    return _kept;
}

UiSpace UiRect::Resolve(const UiSpace& parent) const {
    const Rect& p = parent.rect;
    const Vec3 local = transform().localPosition();
    Rect r;
    if (_keeper && _keeper->isActiveAndEnabled()) {
        r = _keeper->Fit(p, _pivot);
    } else {
        const Vec2 lo = Vec2{p.x + _anchorMin.x * p.w, p.y + _anchorMin.y * p.h} + _offsetMin;
        const Vec2 hi = Vec2{p.x + _anchorMax.x * p.w, p.y + _anchorMax.y * p.h} + _offsetMax;
        r = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    r.x += local.x;
    r.y += local.y;

    // The local scale scales around the pivot: a point q of this space lands where
    // pivot + (q - pivot) * scale lies in the parent's space.
    const Vec3 s3 = transform().localScale();
    const Vec2 s{s3.x, s3.y};
    const Vec2 pv{r.x + _pivot.x * r.w, r.y + _pivot.y * r.h};
    UiSpace out;
    out.rect = r;
    out.origin = parent.origin + Mul(pv - Mul(pv, s), parent.scale);
    out.scale = Mul(parent.scale, s);
    out.windowHeight = parent.windowHeight;
    return out;
}

}  // namespace engine
