#pragma once

#include <string>

#include "engine/core/Component.h"

namespace NEB::Services {

// Configuration only: the running system takes the attribution key and app id from Analytics.
class AppsFlyerManager : public engine::Component {
  public:
    std::string devKey;
    std::string appID_Android;
    std::string appID_iOS;
    const std::string& appID() const { return appID_Android; }
};

}  // namespace NEB::Services
