/*
 * Checks the order in which a scene calls component hooks, and the transform values that parents
 * pass to their children. Small components defined here append a line to a vector owned by the
 * test; the test builds a scene, starts it, steps frames and compares the log as a whole, so a
 * missing, extra or misplaced call fails alike. The log is cleared between steps so that an
 * expectation covers one step. Creation order matters throughout, because the update walk follows
 * it and tests place the acting component before or after the observed ones on purpose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Records every hook it receives as "name:Hook".
struct Recorder : Component {
    // Not owned: the test's vector has to outlive the last hook that writes to it.
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Add(const char* hook) { log->push_back(name + ":" + hook); }
    void OnCreate() override { Add("Create"); }
    void OnEnable() override { Add("Enable"); }
    void OnDisable() override { Add("Disable"); }
    void OnStart() override { Add("Start"); }
    void OnUpdate() override { Add("Update"); }
    void OnDestroy() override { Add("Destroy"); }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, SceneStartRunsCreateThenEnablePerComponentInCreationOrder) {
    // Declared before the scene and so destroyed after it, because the recorders keep a raw
    // pointer to it.
    std::vector<std::string> log;
    Scene scene;
    auto& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(&log, "a1");
    a.AddComponent<Recorder>(&log, "a2");
    auto& b = scene.CreateObject("b");
    b.AddComponent<Recorder>(&log, "b1");
    EXPECT_TRUE(log.empty()) << "nothing runs before the scene starts";
    scene.Start();
    // Create and Enable come as a pair for one component before the next component gets either; a2
    // must not expect a1 to be still waiting for its Enable.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:Create", "a1:Enable", "a2:Create", "a2:Enable", "b1:Create",
                                             "b1:Enable"}));
    log.clear();
    // The first frame finishes the Start hooks of all waiting components before the first Update,
    // so b1 has started by the time a1 updates.
    scene.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:Start", "a2:Start", "b1:Start", "a1:Update", "a2:Update",
                                             "b1:Update"}));
}

// The two ways of being off differ: below an inactive parent even Create is held back, while a
// disabled component on an active object gets Create and waits only for Enable.
TEST(Lifecycle, InactiveObjectsAndDisabledComponentsWait) {
    std::vector<std::string> log;
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    child.AddComponent<Recorder>(&log, "c");
    auto& d = scene.CreateObject("d").AddComponent<Recorder>(&log, "d");
    d.SetEnabled(false);
    parent.SetActive(false);
    scene.Start();
    scene.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"d:Create"}));
    log.clear();
    // The hooks run inside these two calls, with no frame in between. d gets no second Create,
    // since it had its own at the scene's start.
    parent.SetActive(true);
    d.SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Create", "c:Enable", "d:Enable"}));
    log.clear();
    scene.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "d:Start", "c:Update", "d:Update"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Disable"}));
    // Switching off the parent changes only the child's effective state. The child keeps its own
    // flag, which is why the parent's SetActive(true) was enough to enable it above.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, RunTimeObjectsGetCreateAtOnceAndStartBeforeNextFrame) {
    std::vector<std::string> log;
    struct Spawner : Component {
        std::vector<std::string>* log;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        // Limits the spawning to one object; otherwise the second frame would add another one and
        // its lines to the log.
        bool done = false;
        void OnUpdate() override {
            if (done)
                return;
            done = true;
            // Create and Enable run inside AddComponent, so they are logged before "spawned".
            // Start and Update wait, because this frame's Start hooks ran before its updates.
            scene().CreateObject("late").AddComponent<Recorder>(log, "late");
            log->push_back("spawned");
        }
    };
    Scene scene;
    scene.CreateObject("s").AddComponent<Spawner>(&log);
    scene.Start();
    scene.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Create", "late:Enable", "spawned"}));
    log.clear();
    scene.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    std::vector<std::string> log;
    struct Killer : Component {
        SceneObject* target = nullptr;
        std::vector<std::string>* log;
        explicit Killer(std::vector<std::string>* l) : log(l) {}
        void OnUpdate() override {
            if (!target)
                return;
            scene().Destroy(*target);
            // Cleared because the object is gone after this frame: a later update would otherwise
            // pass a dangling reference to Destroy.
            target = nullptr;
            log->push_back("destroy called");
        }
    };
    Scene scene;
    auto& killer = scene.CreateObject("k").AddComponent<Killer>(&log);
    auto& victim = scene.CreateObject("v");
    victim.AddComponent<Recorder>(&log, "v");
    scene.CreateObject("vc", &victim).AddComponent<Recorder>(&log, "vc");
    // Copied while the victim is alive; its reference must not be used once the frame that
    // destroys it has ended.
    const ObjectId id = victim.id();
    scene.Start();
    scene.Frame(kFrame);
    log.clear();
    // The killer was created first, so its update comes before those of v and vc, and the log can
    // show that both still get their turn.
    killer.target = &victim;
    scene.Frame(kFrame);
    // The victim still updates in the frame it was destroyed in; children go first.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy called", "v:Update", "vc:Update", "vc:Disable",
                                             "vc:Destroy", "v:Disable", "v:Destroy"}));
    EXPECT_EQ(scene.FindById(id), nullptr);
    EXPECT_EQ(scene.Find("vc"), nullptr);
}

// Switching components and objects on and off from inside an update: a component switched on again
// later in the frame's order updates in that same frame, one switched off before its turn does not, and
// one switched on behind the walk waits for the next frame. Also for components whose objects were off
// from the start (never updated before).
TEST(Lifecycle, SwitchesDuringTheUpdatesTakeEffectAtOnce) {
    std::vector<std::string> log;
    struct Switcher : Component {
        std::vector<std::function<void()>> next;  // run by the coming update, one per frame
        std::vector<std::string>* log;
        explicit Switcher(std::vector<std::string>* l) : log(l) {}
        void OnUpdate() override {
            log->push_back("switch");
            if (!next.empty()) {
                // Erased only after it has returned, since erasing first would destroy the
                // function while it runs.
                next.front()();
                next.erase(next.begin());
            }
        }
    };
    Scene scene;
    auto& before = scene.CreateObject("before").AddComponent<Recorder>(&log, "before");
    auto& switcher = scene.CreateObject("s").AddComponent<Switcher>(&log);
    auto& later = scene.CreateObject("later").AddComponent<Recorder>(&log, "later");
    // Created last, so its update would come after the switcher's turn in the walk.
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Recorder>(&log, "hidden");
    hidden.SetActive(false);
    scene.Start();
    // Gets the Start hooks out of the way while the switcher has nothing to run; hidden is still
    // off and is not started here.
    scene.Frame(kFrame);
    switcher.next = {
        [&] { later.SetEnabled(false); },
        [&] {
            // The walk has not reached later yet, so it updates in this same frame.
            later.SetEnabled(true);
            // The walk has already passed before: off and on again gives it the two hooks but no
            // second update in this frame.
            before.SetEnabled(false);
            before.SetEnabled(true);
        },
        [&] { hidden.SetActive(true); },
        [&] {
            // Off and on within one call, ahead of the walk: the turn is neither lost nor doubled.
            later.object().SetActive(false);
            later.object().SetActive(true);
            // Hidden has had its Start at the top of this frame but is switched off before its
            // turn, so it logs no Update at all.
            hidden.SetActive(false);
        },
    };
    // Returns a copy of the lines of exactly one frame, so each expectation below matches one
    // entry of the list above.
    const auto frame = [&] {
        log.clear();
        scene.Frame(kFrame);
        return log;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(frame(), (Lines{"before:Update", "switch", "later:Disable"}));
    EXPECT_EQ(frame(), (Lines{"before:Update", "switch", "later:Enable", "before:Disable", "before:Enable",
                              "later:Update"}));
    EXPECT_EQ(frame(), (Lines{"before:Update", "switch", "hidden:Create", "hidden:Enable", "later:Update"}))
        << "a component switched on for the first time starts in the next frame";
    EXPECT_EQ(frame(), (Lines{"hidden:Start", "before:Update", "switch", "later:Disable", "later:Enable",
                              "hidden:Disable", "later:Update"}));
    // The list is used up and hidden is off, so only the lasting effects of the switches remain.
    EXPECT_EQ(frame(), (Lines{"before:Update", "switch", "later:Update"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    std::vector<std::string> log;
    Scene scene;
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    auto& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(&log, "o");
    scene.Start();
    // Drops the Create and Enable lines of the start. The Disable expected below then comes from
    // SetParent itself, as no frame is run.
    log.clear();
    o.transform().SetParent(&hidden.transform());
    EXPECT_EQ(log, (std::vector<std::string>{"o:Disable"}));
    EXPECT_FALSE(o.activeInHierarchy());
}

TEST(Transform, WorldValuesFollowTheParent) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    parent.transform().SetLocalPosition({10, 5, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    child.transform().SetLocalPosition({1, 1, -1});
    // The parent's scale applies to the local position before its own position is added: x = 10 +
    // 2 * 1 = 12, y = 5 + 2 * 1 = 7, z = 0 + 1 * -1 = -1.
    EXPECT_EQ(child.transform().position(), (Vec3{12, 7, -1}));
    child.transform().SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: x = (0 - 10) / 2 = -5, y = (0 - 5) / 2 =
    // -2.5.
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-5, -2.5f, 0}));
    EXPECT_EQ(child.transform().lossyScale(), (Vec3{2, 2, 1}));
}

TEST(Transform, TurnAboutTheVerticalAxisNarrowsToTheEdge) {
    // Angles are in degrees. A quarter turn about y takes the point's x to zero and leaves its y
    // alone; the tolerance is needed because the cosine of 90 degrees is not exactly zero in
    // floating point.
    const Mat4 m = Mat4::RotationEuler({0, -90, 0});
    const Vec3 p = m.TransformPoint({1, 1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    // A positive turn about z is counterclockwise: the x axis lands on the y axis.
    const Vec3 q = Mat4::RotationEuler({0, 0, 90}).TransformPoint({1, 0, 0});
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, 1, 1e-6);
}

}  // namespace

namespace {

// A second copy of a single-instance component removes its own object while it is being created.
struct SelfRemover : Component {
    int* destroyed;
    explicit SelfRemover(int* d) : destroyed(d) {}
    // Runs inside AddComponent, because the scene has already started when the component is
    // attached.
    void OnCreate() override { scene().Destroy(object()); }
    void OnDestroy() override { ++*destroyed; }
};

TEST(Lifecycle, AnObjectMayDestroyItselfWhileItsComponentIsAddedOutsideAFrame) {
    Scene scene;
    scene.Start();
    int destroyed = 0;
    auto& o = scene.CreateObject("dup");
    // Taken before the attach, since the object is gone afterwards and o must not be touched
    // again.
    const ObjectId id = o.id();
    o.AddComponent<SelfRemover>(&destroyed);  // freed only after AddComponent has returned (ASan)
    // No Frame call was needed: outside a frame the destruction does not wait for one to end.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene.FindById(id), nullptr);
}

}  // namespace

namespace {

// Goes to sleep after every update it gets.
struct Sleeper : Component {
    std::vector<std::string>* log;
    explicit Sleeper(std::vector<std::string>* l) : log(l) {}
    void OnUpdate() override {
        log->push_back("sleeper");
        // Asked for again in each update, so one wake buys one update and no more.
        SleepUntilStructureChanges();
    }
};

}  // namespace

// A sleeping update is left out until a component is attached, an object destroyed or re-parented, or
// the sleeper switched on again. A wake from an update ahead of it in the walk calls it in that same
// frame; a destruction, done at the frame's end, in the next. The changer and the sleeper lie past the
// first 64 updates, side by side: the walk reads the switched-on updates again after every call.
TEST(Lifecycle, ASleepingUpdateWakesWithTheNextChangeOfTheHierarchy) {
    std::vector<std::string> log;
    struct Changer : Component {
        std::function<void()> next;  // run by the coming update
        void OnUpdate() override {
            // Emptied before the call so that the change happens once; if it stayed, each later
            // frame would repeat it and disturb the sleeper.
            if (next)
                std::exchange(next, nullptr)();
        }
    };
    Scene scene;
    std::vector<std::string> fillerLog;
    for (int i = 0; i < 70; ++i)
        scene.CreateObject("filler").AddComponent<Recorder>(&fillerLog, "filler");
    // With 70 fillers ahead, the changer is the 71st update and the sleeper the 72nd.
    auto& changer = scene.CreateObject("changer").AddComponent<Changer>();
    auto& sleeper = scene.CreateObject("sleeper").AddComponent<Sleeper>(&log);
    SceneObject& spare = scene.CreateObject("spare");
    SceneObject& doomed = scene.CreateObject("doomed");
    scene.Start();
    // Only the sleeper writes to this log, so its size is the number of updates it got in n
    // frames.
    const auto frames = [&](int n) {
        log.clear();
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
        return log.size();
    };
    EXPECT_EQ(frames(3), 1u) << "one update, then asleep";

    struct Wake {
        const char* what;
        std::function<void()> wake;
        int framesToUpdate;
    };
    // The last number is how many frames to run until the sleeper has updated once: 1 if the
    // change happens ahead of it in the walk, 2 for the destruction, which is carried out after
    // the walk of the first frame.
    const std::vector<Wake> wakes = {
        {"an attach", [&] { spare.AddComponent<Recorder>(&fillerLog, "spare"); }, 1},
        {"a re-parenting", [&] { spare.transform().SetParent(&changer.object().transform()); }, 1},
        {"a destruction", [&] { scene.Destroy(doomed); }, 2},
        {"a switch on",
         [&] {
             sleeper.SetEnabled(false);
             sleeper.SetEnabled(true);
         },
         1},
    };
    for (const Wake& w : wakes) {
        changer.next = w.wake;
        EXPECT_EQ(frames(w.framesToUpdate), 1u) << w.what << " wakes it";
        // Three quiet frames show that the wake was used up by the one update.
        EXPECT_EQ(frames(3), 0u) << "asleep again after " << w.what;
    }
}
