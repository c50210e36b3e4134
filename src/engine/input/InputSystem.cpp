/*
 * Turns queued raw key and pointer events into per-frame key state and into hooks on the object
 * under the pointer. The Push methods only queue; Step drains the queue once per frame, so every
 * hook for a press, drag or release runs inside Step. Press picks one target, UI before world, and
 * that target keeps the touch until Release or until it is deactivated or destroyed. A UI press
 * may also find a drag target, which takes the touch over once the pointer has moved far enough.
 * Hooks can remove either object, so both are checked again between hook rounds.
 */
#include "engine/input/InputSystem.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::size_t IndexOf(Key key) {
    return static_cast<std::size_t>(key);
}

// Guards the key sets: a key at or past kKeyCount reads as not pressed, and its events are
// dropped.
bool ValidKey(Key key) {
    return IndexOf(key) < kKeyCount;
}

// A destroy asked for an ancestor takes this object too, at the end of the frame.
bool BeingDestroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->destroyPending())
            return true;
    }
    return false;
}

}  // namespace

void InputSystem::PushPointerDown(Vec2 px) {
    _queue.push_back({RawKind::PointerDown, px, Key::Count});
}
void InputSystem::PushPointerMove(Vec2 px) {
    _queue.push_back({RawKind::PointerMove, px, Key::Count});
}
void InputSystem::PushPointerUp(Vec2 px) {
    _queue.push_back({RawKind::PointerUp, px, Key::Count});
}
void InputSystem::PushKeyDown(Key key) {
    _queue.push_back({RawKind::KeyDown, {}, key});
}
void InputSystem::PushKeyUp(Key key) {
    _queue.push_back({RawKind::KeyUp, {}, key});
}

bool InputSystem::GetKey(Key key) const {
    return ValidKey(key) && _keys.test(IndexOf(key));
}
bool InputSystem::GetKeyDown(Key key) const {
    return ValidKey(key) && _keysDown.test(IndexOf(key));
}
bool InputSystem::GetKeyUp(Key key) const {
    return ValidKey(key) && _keysUp.test(IndexOf(key));
}
bool InputSystem::BackKeyDown() const {
    return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back);
}

// The down and up marks last for one step. A key pressed and released within the same step shows
// both marks, while GetKey is already false.
void InputSystem::Step(Scene& scene) {
    _keysDown.reset();
    _keysUp.reset();
    _downThisFrame = false;
    _upThisFrame = false;

    // Events pushed by hooks during this step wait for the next one.
    _processing.swap(_queue);
    for (const RawEvent& e : _processing) {
        switch (e.kind) {
            case RawKind::KeyDown:
                // A repeated down of a key that is still held makes no new down mark.
                if (ValidKey(e.key) && !_keys.test(IndexOf(e.key))) {
                    _keys.set(IndexOf(e.key));
                    _keysDown.set(IndexOf(e.key));
                }
                break;
            case RawKind::KeyUp:
                if (ValidKey(e.key) && _keys.test(IndexOf(e.key))) {
                    _keys.reset(IndexOf(e.key));
                    _keysUp.set(IndexOf(e.key));
                }
                break;
            case RawKind::PointerDown:
                if (_held)
                    _position = e.position;  // a second press without a release: just a move
                else
                    Press(scene, e.position);
                break;
            case RawKind::PointerMove:
                // Only the position is kept, so several moves in one step become a single drag.
                // After a press at x = 5 and a move to 8 in the same step no drag is sent; if the
                // next step moves to 10, its drag reports a delta of 5.
                _position = e.position;
                break;
            case RawKind::PointerUp:
                if (_held)
                    Release(scene, e.position);
                else
                    _position = e.position;
                break;
        }
    }
    // Leaves an empty buffer for the next swap; otherwise old events would return to the queue.
    _processing.clear();

    // The press frame has had its down; every later frame of the touch gets a drag.
    if (_held && !_downThisFrame)
        Drag();
}

// Destruction waits for the end of the frame, so an object can still be active although it, or an
// ancestor, is already on its way out.
bool InputSystem::Alive(const SceneObject* object) {
    return object && object->activeInHierarchy() && !BeingDestroyed(*object);
}

bool InputSystem::TargetAlive() const {
    return Alive(_target);
}

// Takes the nearest object from the hit one upward that has an active component handling drags, so
// pressing a child can drag its container.
SceneObject* InputSystem::FindDragHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && c->HandlesDrag())
                return o;
        }
    }
    return nullptr;
}

void InputSystem::UpdateUiDrag(const PointerEvent& e) {
    if (!Alive(_dragTarget))
        return;
    if (!_dragging) {
        const Vec2 moved = _position - _pressPosition;
        // Compares squared lengths, which needs no square root. With a threshold of 10, a move of
        // (6, 8) gives 100 against 100 and starts the drag, since only a shorter move is held
        // back.
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold)
            return;
        _dragging = true;
        // The drag takes the touch: the pressed element lets go without a click.
        if (TargetAlive() && !_pressCancelled) {
            _pressCancelled = true;
            _target->ForEachActiveComponent([&](Component& c) { c.OnPointerUp(e); });
        }
        // Checked again because OnPointerUp may have removed the drag target.
        if (Alive(_dragTarget))
            _dragTarget->ForEachActiveComponent([&](Component& c) { c.OnBeginDrag(e); });
        // The frame that begins the drag sends no OnDrag; its movement is in the event given to
        // OnBeginDrag.
        return;
    }
    if (e.delta.x != 0 || e.delta.y != 0)
        _dragTarget->ForEachActiveComponent([&](Component& c) { c.OnDrag(e); });
}

PointerEvent InputSystem::MakeEvent() const {
    return {_position, _pressPosition, _position - _lastFramePosition};
}

void InputSystem::Press(Scene& scene, Vec2 px) {
    _held = true;
    _downThisFrame = true;
    // All three start equal, so the press event has no delta and the drag distance counts from
    // here.
    _position = _pressPosition = _lastFramePosition = px;
    ForgetTarget();

    if (auto* ui = scene.GetSystem<UiSystem>()) {
        if (SceneObject* hit = ui->Raycast(px)) {
            _target = hit;
            _targetIsUi = true;
        }
    }
    // The world is tried only when no UI was hit, so UI covers whatever lies behind it.
    if (!_target) {
        if (TriggerArea* area = PickWorldArea(scene, px)) {
            _target = &area->object();
            _targetIsUi = false;
        }
    }
    if (!_target)
        return;
    const PointerEvent e = MakeEvent();
    if (_targetIsUi) {
        _dragTarget = FindDragHandler(_target);
        if (_dragTarget)
            _dragTarget->ForEachActiveComponent([&](Component& c) { c.OnInitializePotentialDrag(e); });
        // The potential drag hooks run before OnPointerDown and may have removed the pressed
        // object.
        if (!TargetAlive())
            return;
    }
    _target->ForEachActiveComponent([&](Component& c) { c.OnPointerDown(e); });
    if (!_targetIsUi && TargetAlive())
        _target->ForEachActiveComponent([](Component& c) { c.OnMouseDown(); });
}

void InputSystem::Drag() {
    // Built before _lastFramePosition moves up; the other way round the delta would be zero.
    const PointerEvent e = MakeEvent();
    _lastFramePosition = _position;
    if (_targetIsUi)
        UpdateUiDrag(e);
    // Sent on every held frame after the press, even when the pointer has not moved.
    if (!TargetAlive())
        return;
    _target->ForEachActiveComponent([&](Component& c) { c.OnPointerDrag(e); });
    if (!_targetIsUi && TargetAlive())
        _target->ForEachActiveComponent([](Component& c) { c.OnMouseDrag(); });
}

void InputSystem::Release(Scene& scene, Vec2 px) {
    _held = false;
    _upThisFrame = true;
    _position = px;
    const PointerEvent e = MakeEvent();
    _lastFramePosition = px;
    if (_dragging) {
        // The last movement belongs to the drag, then it ends; the pressed element already let go.
        if (Alive(_dragTarget) && (e.delta.x != 0 || e.delta.y != 0))
            _dragTarget->ForEachActiveComponent([&](Component& c) { c.OnDrag(e); });
        if (Alive(_dragTarget))
            _dragTarget->ForEachActiveComponent([&](Component& c) { c.OnEndDrag(e); });
        ForgetTarget();
        return;
    }
    if (TargetAlive()) {
        _target->ForEachActiveComponent([&](Component& c) { c.OnPointerUp(e); });
        if (_targetIsUi) {
            const auto* ui = scene.GetSystem<UiSystem>();
            // A click needs the release to hit the very object that was pressed; sliding off it
            // first gives OnPointerUp alone.
            if (TargetAlive() && ui && ui->Raycast(px) == _target)
                _target->ForEachActiveComponent([&](Component& c) { c.OnPointerClick(e); });
        } else if (TargetAlive()) {
            _target->ForEachActiveComponent([](Component& c) { c.OnMouseUp(); });
        }
    }
    ForgetTarget();
}

// Leaves _held as it is: if the target vanishes during a touch, later moves reach nobody until the
// pointer is released and pressed again.
void InputSystem::ForgetTarget() {
    _target = nullptr;
    _targetIsUi = false;
    _dragTarget = nullptr;
    _dragging = false;
    _pressCancelled = false;
}

// Before a drag begins, losing the target ends the whole interaction. During a drag only the
// pressed element is dropped, and the drag goes on as long as its own target remains.
void InputSystem::OnObjectDeactivated(SceneObject& object) {
    // The scene reports every object of a deactivated subtree, so the target itself is enough.
    if (&object == _target && !_dragging)
        ForgetTarget();
    else if (&object == _target)
        _target = nullptr;
    if (&object == _dragTarget) {
        _dragTarget = nullptr;
        _dragging = false;
    }
}

// Clears the same pointers, so none is left to a freed object.
void InputSystem::OnObjectDestroyed(SceneObject& object) {
    OnObjectDeactivated(object);
}

TriggerArea* InputSystem::PickWorldArea(Scene& scene, Vec2 px) {
    const auto* physics = scene.GetSystem<PhysicsWorld>();
    const auto* render = scene.GetSystem<RenderSystem>();
    // World picking needs the physics query and a projection, so without either system nothing is
    // hit.
    if (!physics || !render)
        return nullptr;
    const Camera* camera = render->mainCamera();
    const Vec3 world =
        camera ? camera->ScreenToWorld(Vec3(px, 0)) : render->Projection().ScreenToWorld(Vec3(px, 0));
    physics->OverlapPoint(world.xy(), _candidates, worldLayerMask);

    // Rank as drawn: objects with a visible renderer above those without; among them the renderer's
    // sort key (sorting layer, sorting order, nearer z); without a renderer, nearer z. On a tie the
    // later registered area wins, like the later submitted sprite is drawn on top.
    TriggerArea* best = nullptr;
    bool bestDrawn = false;
    std::uint64_t bestKey = 0;
    for (TriggerArea* area : _candidates) {
        const auto* renderer = area->object().GetComponent<SpriteRenderer>();
        const bool drawn = renderer && renderer->isActiveAndEnabled();
        // Areas without a visible renderer share layer 0 and order 0, which leaves z alone to rank
        // them.
        const std::uint64_t key =
            drawn ? renderer->SortKey() : MakeSortKey(0, 0, area->transform().position().z);
        // Drawn beats undrawn whatever the keys: a drawn area with key 5 replaces an undrawn one
        // with key 9. Keys count only between two of the same sort, and >= lets the later one win
        // a tie.
        if (!best || drawn > bestDrawn || (drawn == bestDrawn && key >= bestKey)) {
            best = area;
            bestDrawn = drawn;
            bestKey = key;
        }
    }
    _candidates.clear();
    return best;
}

}  // namespace engine
