#include "engine/ui/UiRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ProportionKeeper.h"
#include "engine/ui/UiLayer.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The space an object's children are laid out in: the layer root covers the window, a rect resolves
// against its parent, and an object without a rect passes its parent's space through.
UiSpace SpaceOfObject(const SceneObject& o) {
    if (const auto* layer = o.GetComponent<UiLayer>())
        return layer->RootSpace();
    UiSpace parent;
    if (const SceneObject* p = o.parent())
        parent = SpaceOfObject(*p);
    if (const auto* rect = o.GetComponent<UiRect>())
        return rect->Resolve(parent);
    return parent;
}

}  // namespace

Vec2 UiRect::anchoredPosition() const {
    const Vec2 sd = sizeDelta();
    return _offsetMin + Mul(sd, _pivot);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    const Vec2 sd = sizeDelta();
    _offsetMin = position - Mul(sd, _pivot);
    _offsetMax = position + Mul(sd, Vec2{1, 1} - _pivot);
}

void UiRect::SetSizeDelta(Vec2 sd) {
    const Vec2 ap = anchoredPosition();
    _offsetMin = ap - Mul(sd, _pivot);
    _offsetMax = ap + Mul(sd, Vec2{1, 1} - _pivot);
}

void UiRect::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    _anchorMin = _anchorMax = anchor;
    _offsetMin = position - Mul(size, _pivot);
    _offsetMax = position + Mul(size, Vec2{1, 1} - _pivot);
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _offsetMin = {left, bottom};
    _offsetMax = {-right, -top};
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
    const Rect r = ResolveSpace().rect;
    return {r.w, r.h};
}

UiSpace UiRect::ResolveSpace() const {
    return SpaceOfObject(object());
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
