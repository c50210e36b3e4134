/*
 * Forwards a button's template id to the notifications manager, or does nothing without one.
 */
#include "services/notifications/Demo.h"

#include "services/notifications/NotificationsManager.h"

namespace NEB::Services::Demo {

void Demo::OnButton_TestNotification(std::int32_t id) {
    if (notificationsManager)
        notificationsManager->SendNotification(id);
}

}  // namespace NEB::Services::Demo
