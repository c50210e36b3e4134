/*
 * Answers the network question from the offline flag first, then a custom probe if one is set, and
 * otherwise a scan of the system's interface list.
 */
#include "engine/system/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool Reachability::IsReachable() const {
    if (_offline)
        return false;
    return _probe ? _probe() : AnyInterfaceUp();
}

bool Reachability::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs can list entries with a null address, so this test must precede the sa_family
        // read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
