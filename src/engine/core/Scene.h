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
    // Asked for every frame by many components: answers are kept by the type_info's address (a short
    // list of pointers), the map by type is only searched on a type's first request.
    template <class T>
    T* GetSystem() const {
        const std::type_info* type = &typeid(T);
        for (const FoundSystem& f : _foundSystems) {
            if (f.type == type)
                return static_cast<T*>(f.system);
        }
        auto it = _systemsByType.find(std::type_index(*type));
        SceneSystem* found = it == _systemsByType.end() ? nullptr : it->second;
        _foundSystems.push_back({type, found});
        return static_cast<T*>(found);
    }

    // Internal: hooks used by SceneObject and Component.
    void NotifyDeactivated(SceneObject& object);
    void NotifyAttached() {
        _updatersStale = true;
        BumpStructureVersion();
    }

    // Counters for caches of derived values. The structure version moves whenever an object is
    // re-parented, a component attached or an object destroyed; the layout version moves with it and
    // whenever a UI rect's placement changes (UiRect's setters, the local position or scale of a rect's
    // object), so a UI rect's resolved space stays valid while neither moved. Both start at 1.
    std::uint64_t structureVersion() const { return _structureVersion; }
    std::uint64_t layoutVersion() const { return _layoutVersion; }
    void BumpStructureVersion() {
        ++_structureVersion;
        ++_layoutVersion;
    }
    void BumpLayoutVersion() { ++_layoutVersion; }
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
    void RegisterSystem(std::type_index type, std::optional<FramePhase> phase,
                        std::unique_ptr<SceneSystem> s);
    void RunPhase(FramePhase phase);
    void RunPendingStarts();
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void RunUpdates();
    void CollectUpdaters();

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
    bool _updatersStale = true;
    std::vector<SceneObject*> _pendingDestroy;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::vector<SceneSystem*> _phases[4];
    std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
    struct FoundSystem {
        const std::type_info* type;
        SceneSystem* system;  // null: none of that type (forgotten when a system is added)
    };
    mutable std::vector<FoundSystem> _foundSystems;
    ObjectId _nextId = 0;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _layoutVersion = 1;
    bool _started = false;
    bool _inFrame = false;
    int _dispatchDepth = 0;
    bool _flushing = false;
};

}  // namespace engine
