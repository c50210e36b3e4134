#pragma once

#include <memory>
#include <vector>

#include "services/analytics/AnalyticsModule.h"

namespace NEB::Services {

// Turns configured module entries into module objects.
class AnalyticsModulesRegistry {
  public:
    // Engine, Firebase, Facebook, AppsFlyer, each enabled.
    static std::vector<AnalyticsModuleData> GetDefaultModulesData();
    // Null data or an unknown kind log a line and give none.
    static std::unique_ptr<AnalyticsModule> CreateModule(AnalyticsModuleData* data);
    static std::vector<std::unique_ptr<AnalyticsModule>> CreateModulesList(
        std::vector<AnalyticsModuleData>& dataList);
};

}  // namespace NEB::Services
