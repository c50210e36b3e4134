#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Body2D.h"
#include "engine/physics/TriggerArea.h"

namespace engine {

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(_collisionMatrix), std::end(_collisionMatrix), PhysicsLayers::kAllLayers);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= PhysicsLayers::kMaxLayers || b >= PhysicsLayers::kMaxLayers)
        return;
    if (collide) {
        _collisionMatrix[a] |= PhysicsLayers::MaskOf(b);
        _collisionMatrix[b] |= PhysicsLayers::MaskOf(a);
    } else {
        _collisionMatrix[a] &= ~PhysicsLayers::MaskOf(b);
        _collisionMatrix[b] &= ~PhysicsLayers::MaskOf(a);
    }
    _mustSearch = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Layers outside the mask range behave like the default layer.
    if (a < 0 || a >= PhysicsLayers::kMaxLayers)
        a = PhysicsLayers::kDefault;
    if (b < 0 || b >= PhysicsLayers::kMaxLayers)
        b = PhysicsLayers::kDefault;
    return (_collisionMatrix[a] & PhysicsLayers::MaskOf(b)) != 0;
}

void PhysicsWorld::RegisterArea(TriggerArea& area) {
    if (std::find(_areas.begin(), _areas.end(), &area) != _areas.end())
        return;
    area._physicsId = ++_nextId;
    _areas.push_back(&area);
}

void PhysicsWorld::UnregisterArea(TriggerArea& area) {
    // The area's contacts stay until the next step, which sees it gone and delivers the leaves.
    std::erase(_areas, &area);
    area._physicsId = 0;
}

void PhysicsWorld::RegisterBody(Body2D& body) {
    if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end())
        _bodies.push_back(&body);
}

void PhysicsWorld::UnregisterBody(Body2D& body) {
    std::erase(_bodies, &body);
}

void PhysicsWorld::Step(Scene& scene) {
    StepBodies(scene.time().deltaTime());
    FindContacts();
}

void PhysicsWorld::StepBodies(float dt) {
    for (Body2D* body : _bodies) {
        if (!body->simulated)
            continue;
        body->velocity = body->velocity + gravity * (body->gravityScale * dt);
        const Vec3 p = body->transform().position();
        body->transform().SetPosition({p.x + body->velocity.x * dt, p.y + body->velocity.y * dt, p.z});
    }
}

PhysicsWorld::Box PhysicsWorld::BoxOf(TriggerArea& area) const {
    const Rect r = area.WorldRect();
    return {r.x, r.x + r.w, r.y, r.y + r.h, &area, area._physicsId, area.object().layer()};
}

// Most steps move nothing, or only a few cards: the boxes are compared with the last search's as they
// are made, and copied only from the first one that differs.
bool PhysicsWorld::CollectBoxes(std::size_t& firstChanged) {
    const std::size_t searched = _searchedBoxes.size();
    std::size_t k = 0;  // the boxes so far, all the same as the searched ones before them
    std::size_t i = 0;
    if (!_mustSearch) {
        for (; i < _areas.size(); ++i) {
            TriggerArea* area = _areas[i];
            if (!area->isActiveAndEnabled())
                continue;
            if (k == searched || !BoxOf(*area).SameAs(_searchedBoxes[k]))
                break;
            ++k;
        }
        if (i == _areas.size() && k == searched)
            return false;
    }
    firstChanged = k;
    _boxes.assign(_searchedBoxes.begin(), _searchedBoxes.begin() + static_cast<std::ptrdiff_t>(k));
    for (Box& b : _boxes)
        b.changed = false;
    for (; i < _areas.size(); ++i) {
        TriggerArea* area = _areas[i];
        if (area->isActiveAndEnabled())
            _boxes.push_back(BoxOf(*area));
    }
    return true;
}

void PhysicsWorld::FindContacts() {
    std::size_t firstChanged = 0;
    if (!CollectBoxes(firstChanged))
        return;
    const Search search = _mustSearch ? Search::NotWorthIt : SearchChanged(firstChanged);
    _mustSearch = false;
    if (search == Search::NotWorthIt) {
        _searchedBoxes.assign(_boxes.begin(), _boxes.end());  // before the sweep sorts them
        SearchAll();
        DiffAndDeliver();
        return;
    }
    _searchedBoxes.swap(_boxes);  // this step's boxes are searched; _boxes is refilled next step
    if (search == Search::Changed) {
        _contacts.swap(_next);  // SearchChanged has found the events already
        DeliverEvents();
    }
}

void PhysicsWorld::SearchAll() {
    std::sort(_boxes.begin(), _boxes.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
    _next.clear();
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        const Box& bi = _boxes[i];
        for (std::size_t j = i + 1; j < _boxes.size() && _boxes[j].minX <= bi.maxX; ++j) {
            const Box& bj = _boxes[j];
            if (bj.minY > bi.maxY || bi.minY > bj.maxY)
                continue;
            SceneObject& oi = bi.area->object();
            SceneObject& oj = bj.area->object();
            // Areas of one object never meet each other.
            if (&oi == &oj || !LayersCollide(oi.layer(), oj.layer()))
                continue;
            TriggerArea* lo = bi.area;
            TriggerArea* hi = bj.area;
            if (lo->_physicsId > hi->_physicsId)
                std::swap(lo, hi);
            _next.push_back({lo->_physicsId, hi->_physicsId, lo, hi});
        }
    }
    std::sort(_next.begin(), _next.end());
}

namespace {
// The overlap test of the sweep in SearchAll for two boxes in either order.
template <class Box>
bool Overlap(const Box& a, const Box& b) {
    const Box& left = a.minX <= b.minX ? a : b;
    const Box& right = a.minX <= b.minX ? b : a;
    return right.minX <= left.maxX && !(right.minY > left.maxY || left.minY > right.maxY);
}
}  // namespace

PhysicsWorld::Search PhysicsWorld::SearchChanged(std::size_t from) {
    // Both lists are in area order, which is physics id order (ids grow as areas register, and the
    // list of areas keeps its order as areas leave). Every area that moved, appeared or went gets this
    // search's number; a contact belongs to a changed area when either side carries it. The sides of a
    // contact are areas of the last search, all still there: a destroyed object's contacts end at once,
    // and its destruction makes the next step search everything.
    const std::uint64_t number = ++_searchNumber;
    _changedCount = 0;
    _changedBoxes.clear();
    std::size_t i = from, j = from;
    const auto& old = _searchedBoxes;
    while (i < old.size() || j < _boxes.size()) {
        if ((i + 1 < old.size() && old[i + 1].id <= old[i].id) ||
            (j + 1 < _boxes.size() && _boxes[j + 1].id <= _boxes[j].id))
            return Search::NotWorthIt;
        if (j == _boxes.size() || (i < old.size() && old[i].id < _boxes[j].id)) {
            old[i++].area->_changedIn = number;  // gone
            ++_changedCount;
        } else if (i == old.size() || _boxes[j].id < old[i].id) {
            _boxes[j].changed = true;  // new
            _boxes[j].area->_changedIn = number;
            _changedBoxes.push_back(j++);
            ++_changedCount;
        } else {
            if (!old[i].SameAs(_boxes[j])) {
                _boxes[j].changed = true;
                _boxes[j].area->_changedIn = number;
                _changedBoxes.push_back(j);
                ++_changedCount;
            }
            ++i;
            ++j;
        }
    }
    // Many moved: the sweep over everything costs no more.
    if (_changedCount * 4 > _boxes.size())
        return Search::NotWorthIt;

    // The pairs of the changed areas as they are now (a pair of two changed areas once).
    _found.clear();
    for (const std::size_t index : _changedBoxes) {
        const Box& c = _boxes[index];
        for (const Box& o : _boxes) {
            if (&o == &c || (o.changed && o.id < c.id) || !Overlap(c, o))
                continue;
            if (&c.area->object() == &o.area->object() || !LayersCollide(c.layer, o.layer))
                continue;
            const bool cLow = c.id < o.id;
            _found.push_back(
                {cLow ? c.id : o.id, cLow ? o.id : c.id, cLow ? c.area : o.area, cLow ? o.area : c.area});
        }
    }
    std::sort(_found.begin(), _found.end());

    // The contacts of the changed areas before.
    const auto changed = [number](const Contact& c) {
        return c.a->_changedIn == number || c.b->_changedIn == number;
    };
    _lost.clear();
    for (const Contact& contact : _contacts) {
        if (changed(contact))
            _lost.push_back(contact);
    }
    // A moving area often meets the same areas as in the last step: then nothing else changes either.
    if (std::equal(_lost.begin(), _lost.end(), _found.begin(), _found.end(),
                   [](const Contact& a, const Contact& b) { return !(a < b) && !(b < a); }))
        return Search::Unchanged;

    // Every other contact stays as it was.
    _next.clear();
    std::size_t k = 0;
    for (const Contact& contact : _contacts) {
        if (changed(contact))
            continue;
        for (; k < _found.size() && _found[k] < contact; ++k)
            _next.push_back(_found[k]);
        _next.push_back(contact);
    }
    _next.insert(_next.end(), _found.begin() + static_cast<std::ptrdiff_t>(k), _found.end());
    // So the events are the difference between the changed areas' contacts before and now, in the
    // order the whole lists' difference gives: leaves, then enters, each in contact order.
    QueueDifference(_lost, _found);
    return Search::Changed;
}

void PhysicsWorld::QueueDifference(const std::vector<Contact>& before, const std::vector<Contact>& after) {
    // Leaves first, then enters: an area moving from one neighbour to another hears it in that order.
    _events.clear();
    std::size_t i = 0, j = 0;
    while (i < before.size()) {
        if (j < after.size() && after[j] < before[i]) {
            ++j;
        } else if (j < after.size() && !(before[i] < after[j])) {
            ++i;
            ++j;
        } else {
            _events.push_back({EventKind::Leave, before[i].a, before[i].b});
            ++i;
        }
    }
    i = j = 0;
    while (j < after.size()) {
        if (i < before.size() && before[i] < after[j]) {
            ++i;
        } else if (i < before.size() && !(after[j] < before[i])) {
            ++i;
            ++j;
        } else {
            _events.push_back({EventKind::Enter, after[j].a, after[j].b});
            ++j;
        }
    }
}

void PhysicsWorld::DiffAndDeliver() {
    QueueDifference(_contacts, _next);
    _contacts.swap(_next);
    DeliverEvents();
}

void PhysicsWorld::DeliverEvents() {
    // By index: a destruction inside a hook clears the entries of the destroyed object's areas.
    for (std::size_t k = 0; k < _events.size(); ++k)
        Deliver(k);
    _events.clear();
}

void PhysicsWorld::Deliver(std::size_t index) {
    const auto send = [](EventKind kind, TriggerArea& self, TriggerArea& other) {
        self.object().ForEachActiveComponent([&](Component& c) {
            if (kind == EventKind::Enter)
                c.OnAreaEnter(other);
            else
                c.OnAreaLeave(other);
        });
    };
    {
        const PendingEvent e = _events[index];
        if (!e.a || !e.b)
            return;
        send(e.kind, *e.a, *e.b);
    }
    const PendingEvent e = _events[index];  // re-read: the first side's hooks may have cleared it
    if (e.a && e.b)
        send(e.kind, *e.b, *e.a);
}

namespace {

// Destruction marks the root it was asked for; the subtree below goes with it.
bool BeingDestroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->destroyPending())
            return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::OnObjectDestroyed(SceneObject& object) {
    _mustSearch = true;
    const auto on = [&object](const TriggerArea* a) { return a && &a->object() == &object; };
    for (PendingEvent& e : _events) {
        if (on(e.a) || on(e.b))
            e.a = e.b = nullptr;
    }
    std::erase_if(_areas, [&](TriggerArea* a) { return on(a); });
    std::erase_if(_bodies, [&](Body2D* b) { return &b->object() == &object; });

    // The other side of every contact hears the leave now, while the destroyed area still exists.
    // Collected first: a hook may destroy further objects, which comes back here.
    struct Ending {
        TriggerArea* other;
        TriggerArea* gone;
        ObjectId otherObject;
    };
    std::vector<Ending> ending;
    for (const Contact& c : _contacts) {
        if (on(c.a))
            ending.push_back({c.b, c.a, c.b->object().id()});
        else if (on(c.b))
            ending.push_back({c.a, c.b, c.a->object().id()});
    }
    if (ending.empty())
        return;
    std::erase_if(_contacts, [&](const Contact& c) { return on(c.a) || on(c.b); });
    Scene& scene = object.scene();
    for (const Ending& e : ending) {
        if (&e.other->object() == &object)
            continue;
        SceneObject* other = scene.FindById(e.otherObject);
        if (!other || BeingDestroyed(*other))
            continue;  // freed by a hook of an earlier leave, or going in this same destruction
        other->ForEachActiveComponent([&](Component& c) { c.OnAreaLeave(*e.gone); });
    }
}

void PhysicsWorld::OverlapPoint(Vec2 world, std::vector<TriggerArea*>& out, std::uint32_t layerMask) const {
    out.clear();
    for (TriggerArea* area : _areas) {
        if (!area->isActiveAndEnabled())
            continue;
        if ((PhysicsLayers::MaskOf(area->object().layer()) & layerMask) == 0)
            continue;
        if (area->WorldRect().Contains(world))
            out.push_back(area);
    }
}

std::vector<TriggerArea*> PhysicsWorld::OverlapPoint(Vec2 world, std::uint32_t layerMask) const {
    std::vector<TriggerArea*> out;
    OverlapPoint(world, out, layerMask);
    return out;
}

bool PhysicsWorld::InContact(const TriggerArea& a, const TriggerArea& b) const {
    std::uint32_t lo = a._physicsId, hi = b._physicsId;
    if (lo == 0 || hi == 0)
        return false;
    if (lo > hi)
        std::swap(lo, hi);
    const Contact key{lo, hi, nullptr, nullptr};
    return std::binary_search(_contacts.begin(), _contacts.end(), key);
}

}  // namespace engine
