/*
 * Maps each analytics type to its concrete module class and builds modules from configured
 * entries. A data list, such as the one GetDefaultModulesData returns, goes into
 * CreateModulesList, which hands the address of each entry to CreateModule. No state is kept here:
 * the caller owns both the list and the modules.
 */
#include "services/analytics/AnalyticsModulesRegistry.h"

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsModule_AppsFlyer.h"
#include "services/analytics/AnalyticsModule_Engine.h"
#include "services/analytics/AnalyticsModule_Facebook.h"
#include "services/analytics/AnalyticsModule_Firebase.h"

namespace NEB::Services {

std::string TypeName(AnalyticsModule::Type type) {
    switch (type) {
        case AnalyticsModule::Type::Engine:
            return "Engine";
        case AnalyticsModule::Type::Firebase:
            return "Firebase";
        case AnalyticsModule::Type::Facebook:
            return "Facebook";
        case AnalyticsModule::Type::AppsFlyer:
            return "AppsFlyer";
    }
    // Reached only by a value outside the cases above, which is then named by its number: 99 gives
    // "99".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::vector<AnalyticsModuleData> AnalyticsModulesRegistry::GetDefaultModulesData() {
    using T = AnalyticsModule::Type;
    return {{T::Engine, true}, {T::Firebase, true}, {T::Facebook, true}, {T::AppsFlyer, true}};
}

std::unique_ptr<AnalyticsModule> AnalyticsModulesRegistry::CreateModule(AnalyticsModuleData* data) {
    if (!data) {
        engine::Log::Info("[Analytic] Can't Create Module: data = null!");
        return nullptr;
    }
    // The type alone decides, so a disabled entry still gets its module. A new type needs a case
    // here and in TypeName.
    switch (data->type) {
        case AnalyticsModule::Type::Engine:
            return std::make_unique<AnalyticsModule_Engine>(data);
        case AnalyticsModule::Type::Firebase:
            return std::make_unique<AnalyticsModule_Firebase>(data);
        case AnalyticsModule::Type::Facebook:
            return std::make_unique<AnalyticsModule_Facebook>(data);
        case AnalyticsModule::Type::AppsFlyer:
            return std::make_unique<AnalyticsModule_AppsFlyer>(data);
    }
    engine::Log::Info("[Analytic] Can't Create Module: module with type = " + TypeName(data->type) +
                      " is not register!");
    return nullptr;
}

std::vector<std::unique_ptr<AnalyticsModule>> AnalyticsModulesRegistry::CreateModulesList(
    std::vector<AnalyticsModuleData>& dataList) {
    std::vector<std::unique_ptr<AnalyticsModule>> modules;
    // Taken by reference, so the pointer handed on is to the caller's entry and not to a loop copy
    // that dies after each pass. An entry that fails leaves a null in its place, which keeps the
    // result's indexes equal to those of dataList.
    for (AnalyticsModuleData& data : dataList)
        modules.push_back(CreateModule(&data));
    return modules;
}

}  // namespace NEB::Services
