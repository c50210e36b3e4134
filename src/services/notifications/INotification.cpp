/*
 * Builds the one-line log form of a notification, writing "none" for an id or delivery time that
 * is not set.
 */
#include "services/notifications/INotification.h"

namespace NEB::Services::Internal {

std::string INotification::ToString() const {
    return "id=" + (Id ? std::to_string(*Id) : std::string("none")) + " title=" + Title +
           " time=" + (DeliveryTime ? DeliveryTime->ToString() : std::string("none")) +
           " scheduled=" + (Scheduled() ? "true" : "false");
}

}  // namespace NEB::Services::Internal
