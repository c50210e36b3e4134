#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/CloudDevServer.h"
#include "engine/core/Log.h"
#include "player/PlayerData.h"
#include "player/TimeHelper.h"
#include "scene/SceneFixture.h"

// The whole game against the development cloud on a free loopback port: each "device" is a data folder
// of its own, launched with --cloud-url. The save clock is the test's (`now`), so timestamps are exact.
// Requests run in real time while frames are simulated, so waits step frames with a short real pause,
// bounded in real seconds.
class CloudFixture : public SceneFixture {
  protected:
    CloudFixture();
    void SetUp() override;
    void TearDown() override;

    // Launches the game on device `n` (its data folder kept across launches).
    void LaunchDevice(int n, const std::function<void(engine::AppOptions&)>& tweak = {});
    std::filesystem::path DeviceDir(int n) const;

    // Steps frames until `done` holds; false after `seconds` of real time (room for the sanitizer build
    // on a busy machine).
    bool StepUntil(const std::function<bool()>& done, double seconds = 20);
    // Taps a button of the state line (it must be interactable).
    void TapButton(const char* name);
    // The Facebook button on screen (the start screen's, or the settings' sign-in view's; with none, the
    // provider's Login), then the dialog's code; empty when no dialog came.
    std::string StartFacebookLogin();
    // Approves the pending code as `account` the way the approval page's form does (GET /dev/approve).
    bool Approve(const std::string& code, const std::string& account);
    bool Refuse(const std::string& code);
    // StartFacebookLogin, Approve, and the wait until the merge after the sign-in has ended (its log
    // line) and no upload is pending. The log is cleared first.
    void SignIn(const std::string& account);
    void ExpectNoAlert() { EXPECT_EQ(app().State()["screens"]["alertText"], nullptr); }
    // Waits until no upload is running or waiting.
    bool UploadsSettle();

    PlayerData& record();
    // The record the device's preference store holds.
    std::optional<PlayerData> StoredRecord();
    std::optional<PlayerData> CloudRecord(const std::string& uid);
    void PutCloudRecord(const std::string& uid, const PlayerData& data);
    bool Logged(const std::string& line) const { return log->Contains(line); }
    bool LoggedStarting(const std::string& prefix) const;

    std::int64_t now = 1'800'000'000;  // the save clock, in Unix seconds
    std::unique_ptr<devserver::CloudDevServer> server;
    std::unique_ptr<engine::LogCapture> log;
    std::filesystem::path root;

  private:
    std::unique_ptr<ScopedTimeHelperClock> _clock;
};
