#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

// A framework service that takes part in the frame (physics, input, tweens, rendering, ...).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void Step(Scene& /*scene*/) {}
    virtual void OnObjectDeactivated(SceneObject& /*object*/) {}
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

// Where a system's Step runs in the frame. The frame is: OnStart for components not yet started ->
// Physics -> Input -> OnUpdate -> routines -> Tweens -> Render -> deferred destruction.
enum class FramePhase { Physics = 0, Input = 1, Tweens = 2, Render = 3 };

// Owns every scene object and runs the frame.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects made before Start() wait for it; objects made after get OnCreate/OnEnable at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame (at once when no frame is running
    // and the scene has not started).
    void Destroy(SceneObject& object);
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindById(ObjectId id) const;
    const std::vector<SceneObject*>& objects() const { return _order; }

    // The scene is created: OnCreate then OnEnable for every component in creation order.
    void Start();
    bool started() const { return _started; }
    // Runs one frame of dt seconds.
    void Frame(float dt);
    bool inFrame() const { return _inFrame; }

    // Application notices.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    RoutineRunner& routines() { return _routines; }

    template <class T, class... Args>
    T& AddSystem(FramePhase phase, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        RegisterSystem(std::type_index(typeid(T)), phase, std::move(owned));
        return ref;
    }
    // A system that takes part in no phase (a plain service: audio, preferences, ...).
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        RegisterSystem(std::type_index(typeid(T)), std::nullopt, std::move(owned));
        return ref;
    }
    // Asked for every frame by many components: every system type gets a small number of its own the
    // first time any scene asks for it, and each scene keeps its answers in a table by that number (the
    // map by type is only searched on a type's first request in this scene).
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = SystemSlot<T>();
        if (slot < _foundSystems.size() && _foundSystems[slot].known)
            return static_cast<T*>(_foundSystems[slot].system);
        return static_cast<T*>(FindSystem(std::type_index(typeid(T)), slot));
    }

    // Internal: hooks used by SceneObject and Component.
    void NotifyDeactivated(SceneObject& object);
    void NotifyAttached() {
        _updatersStale = true;
        ++_attachVersion;
        BumpStructureVersion();
        WakeSleepers();
    }

    // Counters for caches of derived values. The structure version moves whenever an object is
    // re-parented, a component attached or an object destroyed; the layout version moves with it and
    // whenever a UI rect's placement changes (UiRect's setters, the local position or scale of a rect's
    // object) or an object is switched on or off, so a UI rect's resolved space (or a grid's layout)
    // stays valid while neither moved. Sibling order counts as structure. Both start at 1.
    std::uint64_t structureVersion() const { return _structureVersion; }
    std::uint64_t layoutVersion() const { return _layoutVersion; }
    void BumpStructureVersion() {
        ++_structureVersion;
        ++_layoutVersion;
    }
    void BumpLayoutVersion() { ++_layoutVersion; }
    // Moves whenever a component is attached or an object destroyed (not on re-parenting: see
    // SceneObject::lineage for that).
    std::uint64_t attachVersion() const { return _attachVersion; }
    std::uint64_t NextLineage() {
        WakeSleepers();
        return ++_lineageCounter;
    }
    // The last lineage stamp given: while it stands, no object anywhere got another parent.
    std::uint64_t lastLineage() const { return _lineageCounter; }
    void QueueStart(Component& component);

    // Held while lifecycle hooks run: objects destroyed meanwhile are freed when the outermost scope
    // ends (or at the end of the frame), never under a hook that is still on the stack.
    class DispatchScope {
      public:
        explicit DispatchScope(Scene& scene) : _scene(scene) { ++_scene._dispatchDepth; }
        ~DispatchScope() {
            if (--_scene._dispatchDepth == 0)
                _scene.FlushDestroyed();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

      private:
        Scene& _scene;
    };

  private:
    friend class Component;
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    static std::size_t NextSystemSlot();
    SceneSystem* FindSystem(std::type_index type, std::size_t slot) const;
    // A listed component was switched on or off (its OnEnable ran, or its OnDisable).
    void UpdaterSwitched(int slot, bool on) {
        const auto i = static_cast<std::size_t>(slot);
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        _updaterOn[i / 64] = on ? _updaterOn[i / 64] | bit : _updaterOn[i / 64] & ~bit;
    }
    // Component::SleepUntilStructureChanges, and the wake of every sleeper (an attach, a destruction, a
    // re-parenting).
    void Sleep(Component& component);
    void WakeSleepers() {
        if (!_sleepers.empty())
            WakeAll();
    }
    void WakeAll();
    bool UpdaterOn(std::size_t slot) const { return ((_updaterOn[slot / 64] >> (slot % 64)) & 1u) != 0; }
    void RegisterSystem(std::type_index type, std::optional<FramePhase> phase,
                        std::unique_ptr<SceneSystem> s);
    void RunPhase(FramePhase phase);
    void RunPendingStarts();
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void RunUpdates();
    void CollectUpdaters();
    void ListUpdater(Component& component);
    // Takes the components found to have the empty default update out of the list.
    void DropEmptyUpdaters();

    Time _time;
    RoutineRunner _routines;
    std::vector<std::unique_ptr<SceneObject>> _owned;
    std::vector<SceneObject*> _order;  // creation order
    std::unordered_map<ObjectId, SceneObject*> _byId;
    std::vector<Component*> _pendingStart;
    // The components whose OnUpdate may do something, in frame order (objects in creation order, each
    // object's components in attachment order). Collected again after a component was attached or an
    // object destroyed; a component found to have the empty default update leaves it.
    std::vector<Component*> _updaters;
    // Beside each listed component, whether it is switched on now, one bit each (bit i % 64 of word
    // i / 64): the walk visits only the set bits, so the components of switched-off screens cost it
    // nothing.
    std::vector<std::uint64_t> _updaterOn;
    bool _updatersStale = true;
    std::vector<Component*> _sleepers;  // asleep, or woken since by a switch on
    std::vector<SceneObject*> _pendingDestroy;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::vector<SceneSystem*> _phases[4];
    std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
    struct FoundSystem {
        bool known = false;             // asked for since the last system was added
        SceneSystem* system = nullptr;  // null: none of that type
    };
    mutable std::vector<FoundSystem> _foundSystems;  // by SystemSlot
    ObjectId _nextId = 0;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _layoutVersion = 1;
    std::uint64_t _attachVersion = 1;
    std::uint64_t _lineageCounter = 0;
    bool _started = false;
    bool _inFrame = false;
    int _dispatchDepth = 0;
    bool _flushing = false;
};

}  // namespace engine
