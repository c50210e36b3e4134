// The development cloud's data file: writes stay in the order of the changes and whole, and a write on
// its way to the disk holds up no other request.
#include "devserver/CloudDevStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "engine/system/AtomicFile.h"
#include "support/TempDir.h"

namespace devserver {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Writes the data file for real, after holding the first write until the test releases it; records the
// coins of node "a" of every write, in the order they reached the disk.
class HeldDisk {
  public:
    CloudDevStore::FileWriter Writer() {
        return [this](const std::filesystem::path& file, std::string_view text) {
            std::unique_lock lock(_mutex);
            if (!_heldOnce) {
                _heldOnce = true;
                _holding = true;
                _changed.notify_all();
                _changed.wait_for(lock, 10s, [this] { return _released; });
                _holding = false;
            }
            _written.push_back(json::parse(text)["users"]["a"]["coins"].get<int>());
            return engine::WriteFileAtomically(file, text);
        };
    }
    bool WaitUntilHolding() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 10s, [this] { return _holding; });
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _changed.notify_all();
    }
    std::vector<int> Written() {
        std::lock_guard lock(_mutex);
        return _written;
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _heldOnce = false;
    bool _holding = false;
    bool _released = false;
    std::vector<int> _written;
};

// True when `step`, run on a thread of its own, ends within 5 s.
bool EndsSoon(std::future<void>& step) {
    return step.wait_for(5s) == std::future_status::ready;
}

bool Eventually(const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!holds() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    return holds();
}

TEST(CloudDevStoreTest, WritesReachTheDiskInOrderWithoutHoldingUpOtherRequests) {
    TempDir dir;
    HeldDisk disk;
    CloudDevStore store(dir / "cloud.json", {});
    store.SetFileWriter(disk.Writer());
    auto coins = [](int n) { return json{{"coins", n}}; };

    std::future<void> first = std::async(std::launch::async, [&] { store.SetNode("a", coins(1)); });
    ASSERT_TRUE(disk.WaitUntilHolding()) << "the first write reached the disk";
    // While it is held there, two more changes and the other requests are served.
    std::future<void> others = std::async(std::launch::async, [&] {
        EXPECT_EQ(store.Node("a"), coins(1));
        EXPECT_FALSE(store.UidOfIdToken("no-such-token"));
        EXPECT_FALSE(store.StartDeviceLogin().code.empty());
    });
    if (!EndsSoon(others)) {
        disk.Release();
        FAIL() << "reads and other requests waited for the disk";
    }
    std::future<void> second = std::async(std::launch::async, [&] { store.SetNode("a", coins(2)); });
    ASSERT_TRUE(Eventually([&] { return store.Node("a") == coins(2); }));
    std::future<void> third = std::async(std::launch::async, [&] { store.SetNode("a", coins(3)); });
    ASSERT_TRUE(Eventually([&] { return store.Node("a") == coins(3); }));
    disk.Release();
    first.get();
    second.get();
    third.get();

    // The file's states only move forward and end at the newest; it reads back whole.
    const std::vector<int> written = disk.Written();
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end())) << ::testing::PrintToString(written);
    EXPECT_EQ(std::adjacent_find(written.begin(), written.end()), written.end()) << "no state written twice";
    EXPECT_EQ(written.back(), 3);
    CloudDevStore reloaded(dir / "cloud.json", {});
    std::string error;
    ASSERT_TRUE(reloaded.Load(error)) << error;
    EXPECT_EQ(reloaded.Node("a"), coins(3));
}

// Writers racing from many threads: the last state written is the store's own, and each write is of a
// newer state than the one before.
TEST(CloudDevStoreTest, RacingWritersLeaveTheNewestStateLast) {
    CloudDevStore store("unused-data-file.json", {});
    std::mutex mutex;
    std::vector<json> written;
    store.SetFileWriter([&](const std::filesystem::path&, std::string_view text) {
        std::lock_guard lock(mutex);
        written.push_back(json::parse(text)["users"]);
        return std::string();
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w)
        writers.emplace_back([&store, w] {
            for (int i = 0; i < 300; ++i)
                store.SetNode("w" + std::to_string(w), json{{"coins", i}});
        });
    for (std::thread& t : writers)
        t.join();
    ASSERT_FALSE(written.empty());
    for (int w = 0; w < 8; ++w)
        EXPECT_EQ(written.back()["w" + std::to_string(w)], store.Node("w" + std::to_string(w))) << w;
    // Each writer's own node only counts up from one write to the next.
    for (std::size_t i = 1; i < written.size(); ++i)
        for (const auto& [key, node] : written[i - 1].items())
            ASSERT_LE(node["coins"].get<int>(), written[i][key]["coins"].get<int>()) << key << " write " << i;
}

TEST(CloudDevStoreTest, AFailedWriteIsReportedAndTheNextChangeWritesEverything) {
    CloudDevStore store("unused-data-file.json", {});
    bool diskFull = true;
    std::vector<json> written;
    store.SetFileWriter([&](const std::filesystem::path&, std::string_view text) {
        if (diskFull)
            return std::string("no space left on the device");
        written.push_back(json::parse(text)["users"]);
        return std::string();
    });
    EXPECT_EQ(store.SetNode("a", json{{"coins", 1}}), "no space left on the device");
    EXPECT_TRUE(written.empty());
    diskFull = false;
    EXPECT_EQ(store.SetNode("b", json{{"coins", 2}}), "");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (json{{"a", {{"coins", 1}}}, {"b", {{"coins", 2}}}}));
}

}  // namespace
}  // namespace devserver
