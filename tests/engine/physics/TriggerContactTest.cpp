/*
 * Checks that PhysicsWorld reports the overlaps of trigger areas to both sides, once when they
 * begin and once when they end, with leaves before enters. Areas carry a ContactJournal that
 * writes what it hears into a shared vector; tests change the scene, run a frame and compare the
 * lines. They cover moves, switches, layers, sizes and destruction, including destruction from
 * inside a hook. A long random run compares the world's contacts with a plain check of all pairs,
 * and a last test covers areas whose ids agree in their low bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerArea.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes "<self> enter <other>" / "<self> leave <other>" into a shared journal.
class ContactJournal : public Component {
  public:
    // Holds a reference, not a copy, so the journals of several objects write into one vector and
    // the order between them can be checked.
    explicit ContactJournal(std::vector<std::string>& journal) : _journal(journal) {}
    // Optional; runs after the line is written, so the journal shows the enter even if the
    // callback destroys something.
    std::function<void(TriggerArea&)> onEnter;
    void OnAreaEnter(TriggerArea& other) override {
        _journal.push_back(object().name() + " enter " + other.object().name());
        if (onEnter)
            onEnter(other);
    }
    void OnAreaLeave(TriggerArea& other) override {
        _journal.push_back(object().name() + " leave " + other.object().name());
    }

  private:
    std::vector<std::string>& _journal;
};

// Provides a scene with a PhysicsWorld and one journal for the areas made through MakeArea. Tests
// call Start themselves once their objects are placed.
class TriggerContacts : public ::testing::Test {
  protected:
    TriggerContacts() { world = &scene.AddSystem<PhysicsWorld>(FramePhase::Physics); }

    // Makes an area centred on `position`, 1 x 1 unless told otherwise, with a journal that
    // reports under the object's name.
    SceneObject& MakeArea(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetLocalPosition(position);
        o.AddComponent<TriggerArea>().size = size;
        o.AddComponent<ContactJournal>(journal);
        return o;
    }
    // Swapping empties the journal, so each call returns only what was heard since the one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerContacts, EnterAndLeaveAreDeliveredOnceToBothSides) {
    SceneObject& a = MakeArea("A", {0, 0});
    SceneObject& b = MakeArea("B", {5, 0});
    scene.Start();
    scene.Frame(kDt);
    EXPECT_TRUE(Take().empty());

    // The boxes now share the corner from (0, 0) to (0.5, 0.5).
    b.transform().SetLocalPosition({0.5f, 0.5f, 0});
    scene.Frame(kDt);
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    for (int i = 0; i < 3; ++i)
        scene.Frame(kDt);
    EXPECT_TRUE(Take().empty()) << "a lasting overlap is reported once";
    EXPECT_TRUE(world->InContact(*a.GetComponent<TriggerArea>(), *b.GetComponent<TriggerArea>()));

    b.transform().SetLocalPosition({3, 0, 0});
    scene.Frame(kDt);
    // The second frame would expose a leave that is reported again.
    scene.Frame(kDt);
    EXPECT_EQ(Take(), (Lines{"A leave B", "B leave A"}));
    EXPECT_EQ(world->contactCount(), 0u);
}

TEST_F(TriggerContacts, LeavesComeBeforeEntersInOneStep) {
    MakeArea("Left", {0, 0});
    MakeArea("Right", {3, 0});
    SceneObject& mover = MakeArea("Mover", {0.5f, 0});
    scene.Start();
    scene.Frame(kDt);
    Take();
    // The mover's box goes from 0 to 1, which touches only Left (up to 0.5), to 2 to 3, which
    // touches only Right (from 2.5). One step therefore ends one contact and begins another.
    mover.transform().SetLocalPosition({2.5f, 0, 0});
    scene.Frame(kDt);
    const Lines got = Take();
    ASSERT_EQ(got.size(), 4u);
    // Only the kinds are compared, so which side of a pair hears first is left open here.
    EXPECT_NE(got[0].find("leave"), std::string::npos);
    EXPECT_NE(got[1].find("leave"), std::string::npos);
    EXPECT_NE(got[2].find("enter"), std::string::npos);
    EXPECT_NE(got[3].find("enter"), std::string::npos);
}

TEST_F(TriggerContacts, ScaleAndOffsetShapeTheWorldBox) {
    struct Case {
        Vec3 parentScale, localScale, position;
        Vec2 size, offset;
        Rect expected;
    };
    // The expected rectangle is its lowest corner plus its size. In the second case a 1 x 1 box
    // scaled by (2, 3) around (1, 1) starts at (1 - 1, 1 - 1.5) = (0, -0.5). In the third the
    // parent's scale of 2 moves the offset to 2 and widens the box to 2, so x starts at 1. In the
    // last the offset becomes -1, so x starts at -1.5.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {2, 1}, {0, 0}, {-1, -0.5f, 2, 1}},
        {{1, 1, 1}, {2, 3, 1}, {1, 1, 0}, {1, 1}, {0, 0}, {0, -0.5f, 2, 3}},
        {{2, 2, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1}, {1, 0}, {1, -1, 2, 2}},
        // A mirrored scale still gives a positive size; the offset mirrors with it.
        {{1, 1, 1}, {-1, 1, 1}, {0, 0, 0}, {1, 1}, {1, 0}, {-1.5f, -0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        SceneObject& parent = scene.CreateObject("P");
        parent.transform().SetLocalScale(c.parentScale);
        SceneObject& child = scene.CreateObject("C", &parent);
        child.transform().SetLocalScale(c.localScale);
        child.transform().SetLocalPosition(c.position);
        auto& area = child.AddComponent<TriggerArea>();
        area.size = c.size;
        area.offset = c.offset;
        // Read without Start or a frame: the rectangle must follow from the current transforms and
        // fields.
        const Rect r = area.WorldRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

// Every way of taking an area out of the world ends its contacts on the next step, and bringing it
// back starts them again.
TEST_F(TriggerContacts, AnAreaTakenOutLeavesItsContacts) {
    struct Case {
        const char* name;
        // `takeOut` and `putBack` get both B and its parent, so a case can act on either one.
        std::function<void(SceneObject&b, SceneObject&holder)> takeOut, putBack;
        Lines leaves;  // who hears the leave (B's journal still runs when only the area is off)
    };
    // Switching off only the area leaves B's journal running, so B hears its own leave.
    // Deactivating the object or its parent silences that journal as well, and only A reports.
    const Case cases[] = {
        {"area disabled",
         [](SceneObject& b, SceneObject&) { b.GetComponent<TriggerArea>()->SetEnabled(false); },
         [](SceneObject& b, SceneObject&) { b.GetComponent<TriggerArea>()->SetEnabled(true); },
         {"A leave B", "B leave A"}},
        {"object deactivated",
         [](SceneObject& b, SceneObject&) { b.SetActive(false); },
         [](SceneObject& b, SceneObject&) { b.SetActive(true); },
         {"A leave B"}},
        {"parent deactivated",
         [](SceneObject&, SceneObject& holder) { holder.SetActive(false); },
         [](SceneObject&, SceneObject& holder) { holder.SetActive(true); },
         {"A leave B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene and log of its own for each case, so nothing left by one case can touch the
        // next. A and B both stay at the origin and overlap from the first frame.
        Scene s;
        auto& w = s.AddSystem<PhysicsWorld>(FramePhase::Physics);
        std::vector<std::string> log;
        SceneObject& a = s.CreateObject("A");
        a.AddComponent<TriggerArea>();
        a.AddComponent<ContactJournal>(log);
        SceneObject& holder = s.CreateObject("Holder");
        SceneObject& b = s.CreateObject("B", &holder);
        b.AddComponent<TriggerArea>();
        b.AddComponent<ContactJournal>(log);
        s.Start();
        s.Frame(kDt);
        EXPECT_EQ(log, (Lines{"A enter B", "B enter A"}));
        log.clear();

        c.takeOut(b, holder);
        s.Frame(kDt);
        EXPECT_EQ(log, c.leaves);
        EXPECT_EQ(w.contactCount(), 0u);
        EXPECT_TRUE(w.OverlapPoint({0, 0}).size() == 1u) << "only A is left to hit";
        log.clear();
        // Another frame with B still out must not repeat the leave.
        s.Frame(kDt);
        EXPECT_TRUE(log.empty());

        c.putBack(b, holder);
        s.Frame(kDt);
        EXPECT_EQ(log, (Lines{"A enter B", "B enter A"}));
    }
}

// Destroys its own object when its update runs.
class SelfDestroy : public Component {
  public:
    // Stays off for the first frame, so the contact can form before the object destroys itself.
    bool armed = false;
    void OnUpdate() override {
        if (armed)
            scene().Destroy(object());
    }
};

TEST_F(TriggerContacts, DestroyedObjectLeavesAtOnceAndIsNeverCalledAgain) {
    MakeArea("A", {0, 0});
    SceneObject& b = MakeArea("B", {0.5f, 0});
    auto& killer = b.AddComponent<SelfDestroy>();
    scene.Start();
    scene.Frame(kDt);
    Take();

    killer.armed = true;
    scene.Frame(kDt);  // destroyed at the end of this frame
    // A hears the leave in the same frame that destroys B, without waiting for the next physics
    // step. B, being destroyed, hears nothing.
    EXPECT_EQ(Take(), (Lines{"A leave B"}));
    EXPECT_EQ(world->contactCount(), 0u);
    // The world drops the area from its own list too, not only the contact.
    EXPECT_EQ(world->areas().size(), 1u);
    // Run under ASan: later steps must not touch the freed area.
    scene.Frame(kDt);
    scene.Frame(kDt);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContacts, DestroyingBothSidesTogetherIsQuiet) {
    SceneObject& holder = scene.CreateObject("Holder");
    SceneObject& a = MakeArea("A", {0, 0});
    SceneObject& b = MakeArea("B", {0.5f, 0});
    // C overlaps both A and B, so three pairs exist before the destruction: A-B, A-C and B-C.
    SceneObject& c = MakeArea("C", {0, 0.5f});
    a.transform().SetParent(&holder.transform());
    b.transform().SetParent(&holder.transform());
    scene.Start();
    scene.Frame(kDt);
    Take();
    // Outside a frame the destruction takes effect at once, so the leaves are in the journal
    // before another frame runs.
    scene.Destroy(holder);
    // Only C survives; it hears both leaves, and nothing is delivered to the dying pair.
    const Lines got = Take();
    EXPECT_EQ(got.size(), 2u);
    // Finding the text at position 0 means the line starts with it, so a leave heard by A or B
    // would fail here.
    for (const std::string& line : got)
        EXPECT_EQ(line.rfind("C leave", 0), 0u) << line;
    EXPECT_EQ(world->contactCount(), 0u);
    scene.Frame(kDt);
    EXPECT_TRUE(Take().empty());
    (void)c;
}

TEST_F(TriggerContacts, DestroyFromAnEnterHookIsSafe) {
    SceneObject& a = MakeArea("A", {0, 0});
    SceneObject& b = MakeArea("B", {5, 0});
    // Destroys the other side while the world is still delivering the enters of that step.
    a.GetComponent<ContactJournal>()->onEnter = [&](TriggerArea& other) { scene.Destroy(other.object()); };
    scene.Start();
    scene.Frame(kDt);
    b.transform().SetLocalPosition({0, 0, 0});
    scene.Frame(kDt);
    // B still hears its enter (destruction waits for the frame's end), then A hears the leave.
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A", "A leave B"}));
    // One more frame shows that neither the contact nor the destroyed area comes back.
    scene.Frame(kDt);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContacts, LayersThatDoNotCollideStayApart) {
    const int cards = PhysicsLayers::Register("ContactTestCards");
    SceneObject& a = MakeArea("A", {0, 0});
    SceneObject& b = MakeArea("B", {0, 0});
    MakeArea("C", {0, 0});
    a.SetLayer(cards);
    b.SetLayer(cards);
    // Set before the first frame, so A and B never make a contact although their boxes coincide. C
    // keeps the default layer and still meets both.
    world->SetLayerCollision(cards, cards, false);
    scene.Start();
    scene.Frame(kDt);
    EXPECT_EQ(world->contactCount(), 2u) << "A-C and B-C only";
    EXPECT_FALSE(world->InContact(*a.GetComponent<TriggerArea>(), *b.GetComponent<TriggerArea>()));

    // Point queries ignore the collision rules: all three are hit, and only the mask argument
    // narrows that to the two on `cards`.
    EXPECT_EQ(world->OverlapPoint({0, 0}).size(), 3u);
    EXPECT_EQ(world->OverlapPoint({0, 0}, PhysicsLayers::MaskOf(cards)).size(), 2u);
    // The boxes reach 0.5 to each side, so a point at 0.6 is outside them.
    EXPECT_EQ(world->OverlapPoint({0.6f, 0}).size(), 0u);
}

// Areas at rest skip the search for contacts; every change that can make or break one without a move
// is still heard, once.
TEST_F(TriggerContacts, ChangesWithoutMovingStillMakeAndBreakContacts) {
    const int chips = PhysicsLayers::Register("ContactTestChips");
    const int other = PhysicsLayers::Register("ContactTestOther");
    SceneObject& a = MakeArea("A", {0, 0});
    // B spans 0.3 to 1.3 and A ends at 0.5, so they overlap by 0.2; a change of size alone can
    // part them.
    SceneObject& b = MakeArea("B", {0.8f, 0});
    a.SetLayer(chips);
    b.SetLayer(chips);
    scene.Start();
    scene.Frame(kDt);
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));

    // The steps build on each other: each starts from the state the one before left, and breaking
    // and making alternate. Reordering them would change what is heard.
    struct Step {
        const char* what;
        std::function<void()> change;
        Lines heard;
    };
    const Step steps[] = {
        {"rule forbids", [&] { world->SetLayerCollision(chips, chips, false); }, {"A leave B", "B leave A"}},
        {"rule allows", [&] { world->SetLayerCollision(chips, chips, true); }, {"A enter B", "B enter A"}},
        {"layer moved",
         [&] {
             // Two changes fall in one frame; B's new layer must also be barred from `chips`, or
             // the contact would go on.
             b.SetLayer(other);
             world->SetLayerCollision(chips, other, false);
         },
         {"A leave B", "B leave A"}},
        {"layer back", [&] { b.SetLayer(chips); }, {"A enter B", "B enter A"}},
        {"area shrunk",
         [&] {
             // B now spans 0.7 to 0.9, clear of A's edge at 0.5, though its position has not
             // changed.
             b.GetComponent<TriggerArea>()->size = {0.2f, 0.2f};
         },
         {"A leave B", "B leave A"}},
        {"area grown",
         [&] {
             b.GetComponent<TriggerArea>()->size = {1, 1};
         },
         {"A enter B", "B enter A"}},
        {"switched off",
         [&] { b.GetComponent<TriggerArea>()->SetEnabled(false); },
         {"A leave B", "B leave A"}},
        {"switched on", [&] { b.GetComponent<TriggerArea>()->SetEnabled(true); }, {"A enter B", "B enter A"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        scene.Frame(kDt);
        EXPECT_EQ(Take(), step.heard);
        // A second frame with nothing changed: the news must not be repeated, and a contact that
        // was broken or made must stay so.
        scene.Frame(kDt);
        EXPECT_TRUE(Take().empty());
    }
}

// Registering a name twice gives the same id, and an unknown name gives -1. A mask is one bit at
// the id's place, so id 3 gives 8, and a negative id gives no bits.
TEST(PhysicsLayers, RegistryIsIdempotentAndNamed) {
    EXPECT_EQ(PhysicsLayers::IdOf("Default"), 0);
    const int id = PhysicsLayers::Register("RegistryTestLayer");
    EXPECT_GT(id, 0);
    EXPECT_EQ(PhysicsLayers::Register("RegistryTestLayer"), id);
    EXPECT_EQ(PhysicsLayers::NameOf(id), "RegistryTestLayer");
    EXPECT_EQ(PhysicsLayers::IdOf("NoSuchLayer"), -1);
    EXPECT_EQ(PhysicsLayers::NameOf(999), "");
    EXPECT_EQ(PhysicsLayers::MaskOf(3), 8u);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);
}

// The contacts must be exactly the pairs a brute-force check finds, as boxes wander about: all of them
// at once (the sweep over every box) and a few at a time, switched off and on or moved to a layer that
// meets nothing (only the pairs of those are searched again); every step hears exactly the contacts
// that ended and began, leaves before enters.
TEST_F(TriggerContacts, SweepAndPartialSearchAgreeWithBruteForce) {
    // The fixed seed repeats the same run each time, so the frame number in a failure message can
    // be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-6, 6), size(0.2f, 2.5f), step(-0.4f, 0.4f);
    // `pick` covers the indices 0 to 69 and has to match the number of areas made below.
    std::uniform_int_distribution<int> pick(0, 69), howMany(1, 5);
    const int loner = PhysicsLayers::Register("ContactTestLoner");
    ASSERT_GE(loner, 0);
    // Covers `loner` itself as well, so two areas on that layer do not meet each other either.
    for (int l = 0; l < PhysicsLayers::kMaxLayers; ++l)
        world->SetLayerCollision(loner, l, false);
    std::vector<TriggerArea*> areas;
    for (int i = 0; i < 70; ++i) {
        SceneObject& o = scene.CreateObject("O" + std::to_string(i));
        o.transform().SetLocalPosition({pos(rng), pos(rng), 0});
        auto& area = o.AddComponent<TriggerArea>();
        area.size = {size(rng), size(rng)};
        o.AddComponent<ContactJournal>(journal);
        // The pointers stay valid because this test destroys none of the objects.
        areas.push_back(&area);
    }
    const auto move = [&](TriggerArea* a) {
        const Vec3 p = a->transform().localPosition();
        a->transform().SetLocalPosition({p.x + step(rng), p.y + step(rng), 0});
    };
    // The reference answer, worked out from the rectangles without asking the world. The
    // comparisons include equality, so boxes that only touch at an edge count as meeting. A
    // disabled area or one on `loner` meets nothing.
    const auto meets = [&](std::size_t i, std::size_t j) {
        const TriggerArea& a = *areas[i];
        const TriggerArea& b = *areas[j];
        const Rect ri = a.WorldRect(), rj = b.WorldRect();
        return a.enabled() && b.enabled() && a.object().layer() != loner && b.object().layer() != loner &&
               ri.x <= rj.x + rj.w && rj.x <= ri.x + ri.w && ri.y <= rj.y + rj.h && rj.y <= ri.y + ri.h;
    };
    scene.Start();
    // Starts with no contacts, so the pairs that already overlap in the first frame are expected
    // as enters. Only the entries with i < j are used.
    std::vector<std::vector<bool>> before(areas.size(), std::vector<bool>(areas.size(), false));
    for (int frame = 0; frame < 160; ++frame) {
        // For the first 40 frames all the areas move; after that 1 to 5 picks do, and the same
        // area may be picked twice.
        if (frame < 40) {
            for (TriggerArea* a : areas)
                move(a);
        } else {
            for (int k = howMany(rng); k > 0; --k)
                move(areas[static_cast<std::size_t>(pick(rng))]);
        }
        // Switches one area over, so a later pick of the same one turns it on again. The extra
        // frame 20 falls in the stretch where all the areas move.
        if (frame == 20 || frame % 7 == 0) {
            TriggerArea* a = areas[static_cast<std::size_t>(pick(rng))];
            a->SetEnabled(!a->enabled());
        }
        if (frame % 11 == 0) {
            SceneObject& o = areas[static_cast<std::size_t>(pick(rng))]->object();
            // Moves between layer 0 and `loner`, which makes or breaks contacts without a move.
            o.SetLayer(o.layer() == loner ? 0 : loner);
        }
        scene.Frame(kDt);

        // Compared as multisets: the order between pairs is left open, but a line delivered twice
        // still fails.
        std::multiset<std::string> heard(journal.begin(), journal.end()), expectedHeard;
        std::size_t expected = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const bool overlap = meets(i, j);
                expected += overlap ? 1 : 0;
                ASSERT_EQ(world->InContact(*areas[i], *areas[j]), overlap)
                    << "frame " << frame << " " << i << "-" << j;
                // A pair is expected to speak only when its state differs from the last frame, and
                // then from both sides. That holds for a disabled area too, since its object stays
                // active and its journal keeps running.
                if (overlap != before[i][j]) {
                    const std::string kind = overlap ? " enter " : " leave ";
                    const std::string a = areas[i]->object().name(), b = areas[j]->object().name();
                    expectedHeard.insert(a + kind + b);
                    expectedHeard.insert(b + kind + a);
                }
                before[i][j] = overlap;
            }
        }
        // Together with the pair checks above, this rules out contacts counted twice or left over.
        ASSERT_EQ(world->contactCount(), expected);
        ASSERT_EQ(heard, expectedHeard) << "frame " << frame;
        // With no enter in the frame this is the end of the journal, and the check below passes on
        // an empty range.
        const auto firstEnter = std::find_if(journal.begin(), journal.end(), [](const std::string& line) {
            return line.find(" enter ") != std::string::npos;
        });
        EXPECT_TRUE(
            std::none_of(firstEnter, journal.end(),
                         [](const std::string& line) { return line.find(" leave ") != std::string::npos; }))
            << "frame " << frame;
        // Emptied so that the next frame's comparison sees only its own lines.
        journal.clear();
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Areas are told apart by id when only some moved; once ids run past any table of their low bits, a
// moving area's id shares low bits with a resting one's, and the resting one's contacts must stay.
TEST_F(TriggerContacts, AMoverSharingLowIdBitsWithARestingPairLeavesThePairAlone) {
    // U and V overlap and stay at rest for the whole test; theirs is the one contact that must
    // survive.
    SceneObject& u = MakeArea("U", {0, 0});
    SceneObject& v = MakeArea("V", {0.5f, 0});
    // Ten more areas at rest, 3 apart and 1 wide, far from the rest, so they add no contacts.
    for (int i = 0; i < 10; ++i)
        MakeArea("Far" + std::to_string(i), {20.0f + 3.0f * static_cast<float>(i), 20});
    SceneObject& mover = MakeArea("Mover", {-20, 0});
    scene.Start();
    scene.Frame(kDt);
    Take();
    auto& ua = *u.GetComponent<TriggerArea>();
    auto& va = *v.GetComponent<TriggerArea>();
    auto& ma = *mover.GetComponent<TriggerArea>();
    ASSERT_TRUE(world->InContact(ua, va));
    // Registered again and again, the mover's id comes round to the resting area's low bits.
    for (int i = 0; i < 5000 && !(ma.physicsId() > 4096 && ma.physicsId() % 4096 == ua.physicsId() % 4096);
         ++i) {
        // Switching an area off and on registers it anew and gives it another id. The loop stops
        // once that id is past 4096 and leaves the same remainder as U's: if U had 5, then 4101
        // would do.
        ma.SetEnabled(false);
        ma.SetEnabled(true);
    }
    // The loop also ends after 5000 rounds, so this makes sure a matching id was really found
    // before the rest relies on it.
    ASSERT_EQ(ma.physicsId() % 4096, ua.physicsId() % 4096);
    for (int frame = 0; frame < 3; ++frame) {
        // The mover goes from -20 to -18, never near U or V, so their contact has no reason to
        // change.
        mover.transform().SetLocalPosition({-20.0f + static_cast<float>(frame), 0, 0});
        scene.Frame(kDt);
        EXPECT_TRUE(world->InContact(ua, va)) << "frame " << frame;
    }
    // An empty journal also rules out a leave followed by a new enter, which the InContact check
    // after each frame would not show.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world->contactCount(), 1u);
}

}  // namespace
}  // namespace engine
