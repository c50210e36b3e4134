#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/analytics/AnalyticParam.h"

namespace engine {
class Texture;
}

namespace NEB::Services {

class Analytics;
struct AnalyticsModuleData;

// One outside analytics service behind the facade.
class AnalyticsModule {
  public:
    enum class Type : std::int32_t { Engine = 0, Firebase = 1, Facebook = 2, AppsFlyer = 3 };

    // data is shared with the facade's configuration list, so switching a module off is seen by both.
    explicit AnalyticsModule(AnalyticsModuleData* data) : _data(data) {}
    virtual ~AnalyticsModule() = default;
    AnalyticsModule(const AnalyticsModule&) = delete;
    AnalyticsModule& operator=(const AnalyticsModule&) = delete;

    Type type() const;
    bool isEnable() const;

    virtual void Init(Analytics& analytics) = 0;
    virtual bool IsIntegrated() = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::vector<AnalyticParam>& analyticParams) = 0;
    virtual void SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                              const std::string& _receipt, const std::string& _signature) = 0;

    void SetEnable(bool enable);
    void SetIcon(const engine::Texture* /*texture*/) {}

  protected:
    AnalyticsModuleData* _data;
};

// The kind's name ("Engine", "Firebase", "Facebook", "AppsFlyer"), or its number for any other value.
std::string TypeName(AnalyticsModule::Type type);

// One entry of the configured module list.
struct AnalyticsModuleData {
    AnalyticsModule::Type type = AnalyticsModule::Type::Engine;
    bool isEnable = true;
};

inline AnalyticsModule::Type AnalyticsModule::type() const {
    return _data->type;
}
inline bool AnalyticsModule::isEnable() const {
    return _data->isEnable;
}
inline void AnalyticsModule::SetEnable(bool enable) {
    _data->isEnable = enable;
}

}  // namespace NEB::Services
