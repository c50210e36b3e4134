/*
 * Turns custom events and store transactions into JSON lines by handing Record a closure that
 * builds the object. The closures capture their arguments by value, because they run later on the
 * writer thread, when the caller's strings may be gone.
 */
#include "sdk/analytics/DesktopEngineAnalytics.h"

namespace sdk {

void DesktopEngineAnalytics::CustomEvent(const std::string& name) {
    Record([name] {
        return nlohmann::ordered_json{{"type", "custom_event"}, {"name", name}, {"params", nullptr}};
    });
}

// An empty list is written as "params":{}, while the overload without parameters writes null, so
// the two calls stay distinguishable.
void DesktopEngineAnalytics::CustomEvent(const std::string& name, const EventParams& params) {
    Record([name, params] {
        return nlohmann::ordered_json{{"type", "custom_event"}, {"name", name}, {"params", ToJson(params)}};
    });
}

void DesktopEngineAnalytics::Transaction(const std::string& productId, double amount,
                                         const std::string& currency, const std::string& receipt,
                                         const std::string& signature) {
    Record([productId, amount, currency, receipt, signature] {
        return nlohmann::ordered_json{{"type", "transaction"}, {"productId", productId},
                                      {"amount", amount},      {"currency", currency},
                                      {"receipt", receipt},    {"signature", signature}};
    });
}

}  // namespace sdk
