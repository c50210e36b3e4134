// The awaiting helpers: which callback runs with what, and the line logged, for each outcome.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "player/cloud/FirebaseExtensions.h"

namespace {

using NEB::Services::NEBFirebase::FirebaseExtensions;
using NEB::Services::NEBFirebase::TaskError;
using NEB::Services::NEBFirebase::TaskOutcome;

// The fields are the error's full text and its message, then the same pair for the inner error,
// which is absent in the next constant.
const TaskError kWithInner{"DatabaseException: denied", "denied", "HttpException: 401", "unauthorised"};
const TaskError kNoInner{"TimeoutException: slow", "slow", std::nullopt, std::nullopt};

// Without a result, the error callback gets the inner message when there is one and falls back to
// the outer message, so kNoInner gives "slow".
TEST(FirebaseExtensionsTest, TaskWithoutResult) {
    struct Case {
        std::optional<TaskError> error;
        const char* line;
        const char* errorText;  // null: onComplete
    } cases[] = {
        {std::nullopt, "Save: Completed!", nullptr},
        {kWithInner, "Save: DatabaseException: denied", "unauthorised"},
        {kNoInner, "Save: TimeoutException: slow", "slow"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the exact comparison below sees that case's line alone.
        engine::LogCapture log;
        int completed = 0;
        std::optional<std::string> error;
        FirebaseExtensions::Await([&](auto done) { done(c.error); }, "Save", [&] { ++completed; },
                                  [&](const std::string& text) { error = text; });
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
        EXPECT_EQ(completed, c.errorText ? 0 : 1);
        EXPECT_EQ(error, c.errorText ? std::optional<std::string>(c.errorText) : std::nullopt);
    }
}

// With a result there is a third outcome, neither error nor value, which logs a data error and
// fails without text. Unlike the version above, an error with no inner part also passes no text
// instead of its outer message.
TEST(FirebaseExtensionsTest, TaskWithResult) {
    struct Case {
        TaskOutcome<int> outcome;
        // The failure line has a space before its colon and keeps its separators when the inner
        // parts are absent: kNoInner leaves three spaces after the line break.
        const char* line;
        bool completes;
        std::optional<std::string> errorText;
    } cases[] = {
        {{std::nullopt, 7}, "Load: Completed!", true, std::nullopt},
        {{std::nullopt, std::nullopt}, "Load: Data Error!", false, std::nullopt},
        {{kWithInner, std::nullopt},
         "Load : DatabaseException: denied  denied \n HttpException: 401 unauthorised ",
         false,
         "unauthorised"},
        {{kNoInner, std::nullopt}, "Load : TimeoutException: slow  slow \n   ", false, std::nullopt},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        std::optional<int> result;
        // Kept apart from error, because a null text can mean either that the callback ran without
        // one or that it never ran.
        bool failed = false;
        std::optional<std::string> error;
        FirebaseExtensions::Await<int>([&](auto done) { done(c.outcome); }, "Load",
                                       [&](const int& v) { result = v; },
                                       [&](const std::optional<std::string>& text) {
                                           failed = true;
                                           error = text;
                                       });
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
        EXPECT_EQ(result.has_value(), c.completes);
        EXPECT_EQ(failed, !c.completes);
        EXPECT_EQ(error, c.errorText);
    }
}

}  // namespace
