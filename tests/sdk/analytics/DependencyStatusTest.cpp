/*
 * Checks that status numbers, their names and the values the command line accepts agree, so a
 * change to one must be made in all three.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"
#include "sdk/firebase/FirebaseAnalytics.h"

namespace sdk {
namespace {

// --firebase-status takes exactly the platform's names, and each reads back as its status.
TEST(DependencyStatusTest, EveryNameRoundTripsAndIsAnAcceptedOption) {
    // The bound is written by hand: a status numbered above 7 is not covered until it is raised.
    for (int i = 0; i <= 7; ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        const std::string name = DependencyStatusName(status);
        EXPECT_EQ(DependencyStatusFromName(name), status) << name;
        const auto parsed = engine::ParseAppOptions(std::vector<std::string>{"--firebase-status", name});
        EXPECT_TRUE(parsed.ok) << name << ": " << parsed.error;
    }
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavilableMissing), std::string("UnavilableMissing"));
    EXPECT_FALSE(DependencyStatusFromName("UnavailableMissing"));
}

}  // namespace
}  // namespace sdk
