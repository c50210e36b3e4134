#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace NEB::Services {
class NotificationsManager;
}

namespace NEB::Services::Demo {

// A test component: bound to a test button, it sends one of the manager's templates by id.
class Demo : public engine::Component {
  public:
    NotificationsManager* notificationsManager = nullptr;

    void OnButton_TestNotification(std::int32_t id);
};

}  // namespace NEB::Services::Demo
