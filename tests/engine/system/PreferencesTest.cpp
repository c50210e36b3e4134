/*
 * Checks a key-value store that keeps its values in memory and saves them to a JSON file in the
 * background. Setters change memory at once and leave the write for later; Flush or the destructor
 * waits for it, so a test must do one of these before it reads the file. The tests cover merged
 * writes, damaged or foreign files being moved aside, failed writes, a process killed while
 * saving, and batches that hold writes back. Most use a temporary folder and a log capture, and
 * open a second store to see what really reached the disk.
 */
#include "engine/system/Preferences.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using json = nlohmann::json;

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be read fails the test but lets it go on with whatever text there is.
std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(file, text)) << file;
    return text;
}

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // rfind with position 0 can match only at the start, so this tests for a prefix. Used to
        // find temporary and set-aside files, whose names go on after the known part.
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

TEST(PreferencesTest, ValuesSurviveARestartWithTheirKinds) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    {
        // The inner block ends the first store before the second opens the same file, as a restart
        // would.
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("name"));
        EXPECT_EQ(prefs.GetString("name", "guest"), "guest");
        prefs.SetString("name", "Ada \xE2\x99\xA0");
        prefs.SetInt("coins", -250);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        prefs.SetInt("coins", 1500);  // overwrite
    }                                 // the destructor waits for the write
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetString("name"), "Ada \xE2\x99\xA0");
    EXPECT_EQ(prefs.GetInt("coins"), 1500);
    // Compared exactly: the JSON text must carry enough digits to give back the same float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_FALSE(prefs.HasKey("gone"));
    // A value of another kind answers the default.
    EXPECT_EQ(prefs.GetInt("volume", 7), 7);
    // Not even a whole number is converted: "coins" was stored as an integer, so asking for a
    // float gives the default.
    EXPECT_EQ(prefs.GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("coins", "x"), "x");

    prefs.DeleteAll();
    // The store is still alive here, so only Flush makes the file current before it is read.
    prefs.Flush();
    EXPECT_EQ(json::parse(ReadText(file)), json::object());
}

TEST(PreferencesTest, ManySetsCoalesceIntoFewWritesOfTheLatestValues) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    Preferences prefs(file);
    for (int i = 0; i < 1000; ++i) {
        prefs.SetInt("counter", i);
        prefs.SetString("label", "value " + std::to_string(i));
    }
    EXPECT_EQ(prefs.GetInt("counter"), 999);  // memory is updated at once
    prefs.Flush();
    EXPECT_GE(prefs.writeCount(), 1u);
    // There were 2000 changes, so fewer than 1000 writes proves that changes were merged, without
    // depending on how fast the disk is.
    EXPECT_LT(prefs.writeCount(), 1000u);
    const json saved = json::parse(ReadText(file));
    EXPECT_EQ(saved["counter"], 999);
    EXPECT_EQ(saved["label"], "value 999");
    // Temporary files used while writing must be gone once the write is done.
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.json.tmp").empty());
}

struct DamagedCase {
    const char* name;
    std::string content;
    const char* reason;  // what the warning says of it
};

// A store whose foreign entry nests `levels` deep, the way no entry the game writes does.
std::string NestedStore(int levels) {
    // With levels 2 the text is {"coins": 3, "foreign": [[]]}: valid JSON, whatever the depth.
    return R"({"coins": 3, "foreign": )" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

class DamagedPreferencesTest : public testing::TestWithParam<DamagedCase> {};

// Runs once per kind of damage. The store must move the file aside unchanged, warn once with the
// new path and the reason, start empty, and still be able to save under the usual name.
TEST_P(DamagedPreferencesTest, DamagedFileIsKeptAsideAndLoggedAndStartsEmpty) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    WriteText(file, GetParam().content);
    LogCapture log;
    {
        Preferences prefs(file);
        // Several of the damaged texts do contain "coins"; nothing may be salvaged from them.
        EXPECT_FALSE(prefs.HasKey("coins"));
        const auto aside = FilesStartingWith(dir.path(), "prefs.json.bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), GetParam().content);  // the bytes are kept as they were
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(aside[0].string()), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(GetParam().reason), std::string::npos) << log.lines()[0].text;
        prefs.SetInt("coins", 3);
    }
    EXPECT_EQ(json::parse(ReadText(file))["coins"], 3);
    // Saving afterwards must neither touch the file set aside nor add a second one.
    EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.json.bad-").size(), 1u);
}

// The garbage case passes its length of 9, because the text starts with a zero byte and would
// otherwise end there. The oversized case pads one string to the full limit, so the braces and
// keys around it push the file over.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedPreferencesTest,
                         testing::Values(DamagedCase{"CutOffMidObject", "{\"coins\": 12", "not valid JSON"},
                                         DamagedCase{"Empty", "", "not valid JSON"},
                                         DamagedCase{"BinaryGarbage", std::string("\x00\x01garbage", 9),
                                                     "not valid JSON"},
                                         DamagedCase{"ArrayNotObject", "[1, 2]", "not a JSON object"},
                                         DamagedCase{"StringNotObject", "\"text\"", "not a JSON object"},
                                         // About 100 KB that once overflowed the stack while loading.
                                         DamagedCase{"NestedFarTooDeep", NestedStore(50000), "nests deeper"},
                                         DamagedCase{"LargerThanAPreferenceFile",
                                                     R"({"coins": 3, "pad": ")" +
                                                         std::string(Preferences::kMaxFileBytes, 'a') + "\"}",
                                                     "larger than"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesTest, NestingUpToTheLimitLoadsAndIsWrittenBack) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    // The store object itself is one level: the entry may take the rest.
    WriteText(file, NestedStore(Preferences::kMaxNesting - 1));
    LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("coins"), 3);
        // The change forces a rewrite, so the nested entry has to be written as well as read at
        // this depth.
        prefs.SetInt("coins", 4);
    }
    EXPECT_TRUE(log.lines().empty());
    const int levels = Preferences::kMaxNesting - 1;
    EXPECT_EQ(json::parse(ReadText(file))["foreign"].dump(),
              std::string(levels, '[') + std::string(levels, ']'));
}

// Something other than a file where the store should be: never read (a pipe would stall the start, a
// device would be read for ever), kept aside under the damaged name, and the store starts empty.
TEST(PreferencesTest, AFolderAPipeOrADeviceInPlaceOfTheFileIsKeptAside) {
    // Each entry makes its own kind of obstacle at the store's path. The lambdas capture nothing
    // and so convert to the plain function pointer in the table.
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* reason;
    } cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "it is a folder"},
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        {"link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        const auto file = dir / Preferences::kFileName;
        k.make(file);
        LogCapture log;
        {
            Preferences prefs(file);
            EXPECT_FALSE(prefs.HasKey("coins"));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
            EXPECT_NE(log.lines()[0].text.find(k.reason), std::string::npos) << log.lines()[0].text;
            EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.json.bad-").size(), 1u);
            prefs.SetInt("coins", 3);
        }
        // symlink_status looks at the link itself, so a link left in place would fail here even if
        // it led to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(json::parse(ReadText(file))["coins"], 3);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(PreferencesTest, EntriesOfOtherKindsAreWrittenBackUnchanged) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    // None of the first three entries fits a getter: a flag, a list, and a number too large for a
    // 32-bit int. Changing "coins" rewrites the whole file, which would lose them if the store
    // kept only what it understands.
    WriteText(file, R"({"flag": true, "list": [1, 2], "big": 9000000000, "coins": 5})");
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("coins"), 5);
        prefs.SetInt("coins", 6);
    }
    const json saved = json::parse(ReadText(file));
    EXPECT_EQ(saved["flag"], true);
    EXPECT_EQ(saved["list"], json::array({1, 2}));
    EXPECT_EQ(saved["big"], 9000000000LL);
    EXPECT_EQ(saved["coins"], 6);
}

TEST(PreferencesTest, FailedWriteIsLoggedAndFlushDoesNotHang) {
    TempDir dir;
    LogCapture log;
    // The parent folder does not exist, so the write must fail.
    Preferences prefs(dir / "missing-folder" / Preferences::kFileName);
    prefs.SetInt("coins", 1);
    // Has to return after the failed attempt; waiting for a success would block for ever.
    prefs.Flush();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("could not save"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("coins"), 1);  // memory keeps the value
    // Only writes that succeeded are counted.
    EXPECT_EQ(prefs.writeCount(), 0u);
}

// JSON has no way to write NaN or infinity. Each refused call logs one line, which makes two, and
// the earlier 2.0 stays.
TEST(PreferencesTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    TempDir dir;
    LogCapture log;
    Preferences prefs(dir / Preferences::kFileName);
    prefs.SetFloat("speed", 2.0f);
    prefs.SetFloat("speed", std::nanf(""));
    prefs.SetFloat("speed", INFINITY);
    EXPECT_EQ(prefs.GetFloat("speed"), 2.0f);
    EXPECT_EQ(log.lines().size(), 2u);
}

// The value a round writes: its number, then a long body derived from it, so a file holding a mix of
// two writes, or a cut one, can never pass for a whole value.
std::string StateFor(int n) {
    // For n = 30 this is "30:" and then 20002 times 'e', as 30 % 7 is 2 and 30 % 26 is 4. Length
    // and letter both change with n, so neighbouring values differ in more than their number.
    return std::to_string(n) + ":" + std::string(20000 + n % 7, static_cast<char>('a' + n % 26));
}

// Answers the number of a whole state, or -1 for one that is cut or mixed. It builds the state
// again from the number and compares all of it: "30:ee" gives -1 because the body is too short.
// Text before the colon must be a number, or stoi throws.
int ParseState(const std::string& state) {
    const auto colon = state.find(':');
    if (colon == std::string::npos)
        return -1;
    const int n = std::stoi(state.substr(0, colon));
    return state == StateFor(n) ? n : -1;
}

// Forty times a child process saves without pause and is killed at a random moment; the parent
// then checks the file left behind. It must parse, hold one whole state, and never be older than
// after the round before.
TEST(PreferencesTest, KilledWriterLeavesTheOldOrTheNewValuesWhole) {
    TempDir dir;
    const auto file = dir / Preferences::kFileName;
    // The fixed seed repeats the same delays in each run, though the moment of the kill still
    // depends on scheduling.
    std::mt19937 rng(12345);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Carry on from what is on disk and save as fast as possible until killed.
            Log::SetQuiet(true);
            Preferences prefs(file);
            // A missing entry gives state 0 and a spoilt one gives -1, which max raises to 0.
            // Continuing from the saved number keeps n rising over the rounds, and the check
            // against last relies on that.
            int n = std::max(ParseState(prefs.GetString("state", StateFor(0))), 0);
            // Never left, so the child cannot fall through into the parent's half of the loop.
            for (;;) {
                ++n;
                prefs.SetString("state", StateFor(n));
                prefs.SetInt("n", n);
                // Mixes waiting for the disk with changes that pile up behind a running write, so
                // kills can land in both situations.
                if (n % 3 == 0)
                    prefs.Flush();
            }
        }
        // Between 1 and 21 ms, so that kills fall before, during and after writes.
        usleep(1000 + std::uniform_int_distribution<int>(0, 20000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Confirms that a signal ended the child; one that had exited by itself would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!std::filesystem::exists(file))
            continue;  // killed before the first write ever finished
        // With exceptions turned off, text that does not parse comes back as a discarded value, so
        // the failure can name its round.
        const json saved = json::parse(ReadText(file), nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << "round " << round;
        ASSERT_TRUE(saved.contains("state")) << "round " << round;
        const int n = ParseState(saved["state"].get<std::string>());
        // Also catches a broken state, since ParseState then gives -1 and last is never below 0.
        // Equal is allowed: the child may be killed before it saves anything new.
        ASSERT_GE(n, last) << "round " << round << ": the file went back to older values";
        last = n;
    }
    // Guards against a run in which every child died before its first write and nothing was
    // checked.
    EXPECT_GT(last, 0);
    // The last round's file also loads through the store without being set aside.
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(ParseState(prefs.GetString("state")), last);
    EXPECT_TRUE(log.lines().empty());
}

// While a WriteBatch exists its store writes nothing, so changes that belong together cannot be
// split by a crash between them. A change version taken inside the batch tells later whether those
// changes have reached the disk.
TEST(PreferencesTest, HeldChangesReachTheDiskTogetherAndIsOnDiskSaysWhen) {
    TempDir dir;
    Preferences prefs(dir / Preferences::kFileName);
    prefs.SetInt("before", 1);
    // Gets the earlier change out of the way, so the write counted below can come only from the
    // batch.
    prefs.Flush();
    const std::uint64_t writes = prefs.writeCount();
    std::uint64_t version = 0;
    {
        Preferences::WriteBatch batch(prefs);
        prefs.SetInt("coins", 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // time enough for a writer to act
        prefs.SetString("mark", "T1");
        // Taken after both changes, so this version on disk means that the two are saved.
        version = prefs.changeVersion();
        EXPECT_EQ(prefs.writeCount(), writes);  // nothing written while held
        EXPECT_FALSE(prefs.IsOnDisk(version));
        prefs.Flush();  // returns instead of waiting for a write that cannot come
    }
    // The batch has ended with its block, so this Flush does wait for the held changes.
    prefs.Flush();
    EXPECT_TRUE(prefs.IsOnDisk(version));
    EXPECT_EQ(prefs.writeCount(), writes + 1);  // both in one write
    Preferences reread(dir / Preferences::kFileName);
    EXPECT_EQ(reread.GetInt("coins"), 100);
    EXPECT_EQ(reread.GetString("mark"), "T1");
}

}  // namespace
}  // namespace engine
