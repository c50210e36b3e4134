/*
 * Owns the scene's objects and systems and drives them frame by frame: pending starts, physics,
 * input, updates, routines, tweens, render. Hooks run inside a DispatchScope, which holds back
 * destruction so that the lists being walked do not lose entries. Updates go through a list of
 * components paired with a bit per slot, so sleeping or disabled ones are passed over without
 * being touched. Destroying an object marks that list stale, and it is rebuilt before the next
 * walk.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene() : _routines(_time) {}

Scene::~Scene() {
    // Routines may refer to components; end them first. Then children before parents.
    for (SceneObject* o : _order)
        _routines.StopAllOf(o);
    _byId.clear();
    _order.clear();
    _pendingStart.clear();
    // All transforms are detached before any object is freed, so the freeing need not follow the
    // hierarchy.
    for (auto& o : _owned)
        o->transform().DetachQuietly();
    _owned.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, ++_nextId, std::move(name));
    SceneObject& ref = *owned;
    // The object lives on the heap, so its address holds when the vector grows; _order and _byId
    // keep plain pointers to it.
    _owned.push_back(std::move(owned));
    _order.push_back(&ref);
    _byId.emplace(ref.id(), &ref);
    if (parent)
        ref.transform().SetParent(&parent->transform());
    return ref;
}

void Scene::Destroy(SceneObject& object) {
    // A repeated request is ignored. Outside any dispatch the object goes at once, so the caller's
    // reference may be dead on return.
    if (object._destroyPending)
        return;
    object._destroyPending = true;
    _pendingDestroy.push_back(&object);
    if (_dispatchDepth == 0)
        FlushDestroyed();
}

// Searches in _order, so the first of several objects with the same name wins. Objects waiting for
// destruction are passed over here, while FindById still returns them until they are removed.
SceneObject* Scene::Find(std::string_view name) const {
    for (SceneObject* o : _order) {
        if (o->name() == name && !o->destroyPending())
            return o;
    }
    return nullptr;
}

SceneObject* Scene::FindById(ObjectId id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

void Scene::Start() {
    if (_started)
        return;
    _started = true;
    DispatchScope dispatch(*this);  // objects destroyed during start-up go when it is over
    // Indices and sizes are read afresh on each step because hooks may create objects or attach
    // components, which makes the vectors grow.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        SceneObject& o = *_order[i];
        for (std::size_t k = 0; k < o._components.size(); ++k) {
            Component* c = o._components[k].get();
            // Checked for each component, since the hook of the one before may have deactivated or
            // destroyed the object.
            if (!o.activeInHierarchy() || o.destroyPending())
                break;
            if (!c->_created) {
                c->_created = true;
                c->OnCreate();
            }
            // OnCreate may have switched the component or object off, or already led to it being
            // enabled, so the state is tested again.
            if (c->_enabled && o.activeInHierarchy() && !c->_enabledCalled) {
                c->MarkEnabledCalled(true);
                c->OnEnable();
                QueueStart(*c);
            }
        }
    }
}

void Scene::QueueStart(Component& c) {
    if (!c._started)
        _pendingStart.push_back(&c);
}

void Scene::RunPendingStarts() {
    // An OnStart may queue further components; the loop runs them too, before the frame's phases.
    // Each batch is swapped out so that the queue can grow meanwhile.
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(_pendingStart);
        for (Component* c : batch) {
            // A component queued twice is started once. One that is off by now leaves the queue
            // unstarted, and QueueStart will accept it again.
            if (c->_started || !c->isActiveAndEnabled())
                continue;
            c->_started = true;
            c->OnStart();
        }
    }
}

void Scene::Frame(float dt) {
    if (!_started)
        Start();
    DispatchScope dispatch(*this);
    _inFrame = true;
    _time.BeginFrame(dt);
    RunPendingStarts();
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::Input);
    RunUpdates();
    _routines.Step();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Render);
    _inFrame = false;
    Log::FrameEnded();
}

void Scene::CollectUpdaters() {
    _updaters.clear();
    _updaterOn.clear();
    for (SceneObject* o : _order) {
        for (const auto& c : o->_components) {
            // Slots from the old list are void; those left out of the new one must read -1 so that
            // Sleep and WakeAll do not touch a foreign bit.
            c->_updaterSlot = -1;
            if (!c->_noOwnUpdate)
                ListUpdater(*c);
        }
    }
    _updatersStale = false;
}

void Scene::ListUpdater(Component& c) {
    const std::size_t slot = _updaters.size();
    c._updaterSlot = static_cast<int>(slot);
    _updaters.push_back(&c);
    // One word holds 64 slots: slot 64 opens the second word, at bit 0.
    if (slot % 64 == 0)
        _updaterOn.push_back(0);
    UpdaterSwitched(c._updaterSlot, c._enabledCalled && !c._sleeping);
}

void Scene::Sleep(Component& c) {
    _sleepers.push_back(&c);
    if (c._updaterSlot >= 0)
        UpdaterSwitched(c._updaterSlot, false);
}

// A sleeper woken ahead of the walk in this frame's updates is called in this frame, as it would have
// been awake.
void Scene::WakeAll() {
    for (Component* c : _sleepers) {
        // Also covers a component listed twice: the first entry wakes it and the second is
        // skipped.
        if (!c->_sleeping)
            continue;  // switched on again since, and awake already
        c->_sleeping = false;
        if (c->_updaterSlot >= 0)
            UpdaterSwitched(c->_updaterSlot, c->_enabledCalled);
    }
    _sleepers.clear();
}

// Components attached while updates run are not started yet, and destruction waits for the end of the
// frame, so the list stays valid through the loop. The walk visits the set bits of the switched-on
// words only; after every call it reads the rest of the word again, so a component switched on or off
// by an update ahead of the walk is seen as the walk reaches it, as in a walk over every entry.
void Scene::RunUpdates() {
    if (_updatersStale)
        CollectUpdaters();
    bool emptyFound = false;
    const std::size_t words = _updaterOn.size();
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t bits = _updaterOn[w];
        while (bits != 0) {
            const int b = std::countr_zero(bits);
            Component* c = _updaters[w * 64 + static_cast<std::size_t>(b)];
            if (c->_started && c->isActiveAndEnabled()) {
                c->OnUpdate();
                emptyFound = emptyFound || c->_noOwnUpdate;
            }
            // Keeps the bits above b: after b = 5, bits 0 to 5 are masked off. Bit 63 is handled
            // apart because shifting a 64-bit value by 64 is undefined.
            bits = b == 63 ? 0 : _updaterOn[w] & (~std::uint64_t{0} << (b + 1));
        }
    }
    // Left until the walk is over, because dropping entries moves the slots it counts on.
    if (emptyFound)
        DropEmptyUpdaters();
}

void Scene::DropEmptyUpdaters() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        if (c->_noOwnUpdate) {
            c->_updaterSlot = -1;
            continue;
        }
        // Read before the write below: kept never passes i, so bits not yet read are not
        // overwritten.
        const bool on = UpdaterOn(i);
        c->_updaterSlot = static_cast<int>(kept);
        _updaters[kept] = c;
        UpdaterSwitched(c->_updaterSlot, on);
        ++kept;
    }
    _updaters.resize(kept);
    // Rounds up to whole words: 64 entries need one, 65 need two. ListUpdater counts on this exact
    // size when it opens a new word.
    _updaterOn.resize((kept + 63) / 64);
    // Clears bits left by entries that moved down; with 70 kept, the last word retains its low 6
    // bits. A stale bit would lead the walk to a slot past the list.
    if (kept % 64 != 0)
        _updaterOn.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
}

void Scene::RunPhase(FramePhase phase) {
    for (SceneSystem* s : _phases[static_cast<int>(phase)])
        s->Step(*this);
}

void Scene::Pause(bool paused) {
    DispatchScope dispatch(*this);
    // An object created by a hook lands at the end of _order and is reached by this same loop.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        _order[i]->ForEachActiveComponent([paused](Component& c) { c.OnPause(paused); });
    }
}

void Scene::Focus(bool focused) {
    DispatchScope dispatch(*this);
    for (std::size_t i = 0; i < _order.size(); ++i) {
        _order[i]->ForEachActiveComponent([focused](Component& c) { c.OnFocus(focused); });
    }
}

void Scene::Quit() {
    DispatchScope dispatch(*this);
    for (std::size_t i = 0; i < _order.size(); ++i) {
        _order[i]->ForEachActiveComponent([](Component& c) { c.OnQuit(); });
    }
}

void Scene::NotifyDeactivated(SceneObject& object) {
    _routines.StopAllOf(&object);
    for (auto& s : _systems)
        s->OnObjectDeactivated(object);
}

std::size_t Scene::NextSystemSlot() {
    // The counter is shared by all scenes. Relaxed order is enough, as only the uniqueness of the
    // numbers matters.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SceneSystem* Scene::FindSystem(std::type_index type, std::size_t slot) const {
    auto it = _systemsByType.find(type);
    SceneSystem* found = it == _systemsByType.end() ? nullptr : it->second;
    if (slot >= _foundSystems.size())
        _foundSystems.resize(slot + 1);
    // A miss is remembered too, as a null with the flag set. RegisterSystem therefore clears these
    // results, or a system added later would stay unfound.
    _foundSystems[slot] = {true, found};
    return found;
}

void Scene::RegisterSystem(std::type_index type, std::optional<FramePhase> phase,
                           std::unique_ptr<SceneSystem> s) {
    SceneSystem* raw = s.get();
    _systems.push_back(std::move(s));
    _systemsByType[type] = raw;
    _foundSystems.clear();
    // Without a phase the system is owned and gets object notices, but RunPhase does not step it.
    if (phase)
        _phases[static_cast<int>(*phase)].push_back(raw);
}

void Scene::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    // Children come out before their parent: a root with children A and B, where A has child A1,
    // gives A1, A, B, root.
    for (Transform* child : object.transform().children())
        CollectSubtree(child->object(), out);
    out.push_back(&object);
}

void Scene::FlushDestroyed() {
    if (_flushing)
        return;  // the loop below picks up objects destroyed by OnDestroy hooks
    _flushing = true;
    while (!_pendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        // Hooks may add to _pendingDestroy while the batch is walked; the outer loop takes those
        // next.
        batch.swap(_pendingDestroy);
        for (SceneObject* o : batch) {
            if (_byId.count(o->id()))
                DestroyNow(*o);
        }
    }
    _flushing = false;
}

// Runs the hooks for the whole subtree before freeing anything, so a child's hook can still reach
// its parent. Within an object, all OnDisable calls come before the first OnDestroy.
void Scene::DestroyNow(SceneObject& root) {
    WakeSleepers();  // before any is freed: the list holds no destroyed component
    std::vector<SceneObject*> doomed;
    CollectSubtree(root, doomed);  // children first
    for (SceneObject* o : doomed) {
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            if (c->_enabledCalled) {
                // Cleared before the hook, so isActiveAndEnabled already answers false inside
                // OnDisable.
                c->MarkEnabledCalled(false);
                c->OnDisable();
            }
        }
        for (auto& c : o->_components) {
            // A component whose object was never active had no OnCreate and so gets no OnDestroy.
            if (c->_created)
                c->OnDestroy();
        }
        _routines.StopAllOf(o);
        for (auto& s : _systems)
            s->OnObjectDestroyed(*o);
    }
    // _updaters still points at components about to be freed; RunUpdates rebuilds it before
    // reading it.
    _updatersStale = true;
    ++_attachVersion;
    BumpStructureVersion();
    for (SceneObject* o : doomed) {
        // The start queue, the id map and _order hold plain pointers, so they are cleared of the
        // object before _owned frees it.
        std::erase_if(_pendingStart, [o](Component* c) { return &c->object() == o; });
        _byId.erase(o->id());
        std::erase(_order, o);
        auto it = std::find_if(_owned.begin(), _owned.end(), [o](const auto& p) { return p.get() == o; });
        if (it != _owned.end())
            _owned.erase(it);
    }
}

}  // namespace engine
