#pragma once

#include <functional>

#include "engine/core/Scene.h"

namespace engine {

// Whether any network is reachable: true while a network interface other than loopback is up and has an
// address. Offline (--offline) it always answers no. A service of the scene
// (scene().GetSystem<Reachability>()); asking costs one look at the interface list.
class Reachability : public SceneSystem {
  public:
    explicit Reachability(bool offline = false) : _offline(offline) {}

    bool IsReachable() const;

    bool offline() const { return _offline; }
    void SetOffline(bool offline) { _offline = offline; }

    // Replaces the interface check (tests); an empty probe restores the system one.
    using Probe = std::function<bool()>;
    void SetProbe(Probe probe) { _probe = std::move(probe); }

    // The system check: any non-loopback interface up, running and holding an IPv4 or IPv6 address.
    static bool AnyInterfaceUp();

  private:
    bool _offline;
    Probe _probe;
};

}  // namespace engine
