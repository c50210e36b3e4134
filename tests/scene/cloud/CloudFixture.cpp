/*
 * Runs the game against a local development cloud and gives tests the means to launch devices,
 * sign in and look at the records on both sides. SetUp makes a fresh folder, starts the server,
 * then puts the save clock and log capture in place; LaunchDevice must come after that, as it
 * hands the game the folder and the server's address. Tests act through buttons and the server's
 * approval pages, and learn the outcome from the state line, the log and the server's store. Since
 * answers arrive in real time, waiting goes through StepUntil, which keeps the frames running.
 */
#include "scene/cloud/CloudFixture.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/FacebookLogin.h"

CloudFixture::CloudFixture() {
    settings.dealAtLaunch = false;
    // Generous for the sanitizer build on a busy machine; the fault tests shorten it.
    settings.accounts.requestTimeoutSeconds = 15;
}

void CloudFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would be read as folders:
    // "Faults/CloudFaultsTest" becomes "Faults-CloudFaultsTest".
    for (char& c : name)
        if (c == '/')
            c = '-';
    // A folder of this run's own: the same test run at the same time by another build or checkout on
    // the machine must not share the devices' records and signed-in users (a folder named after the
    // test alone was, and one run then refreshed with the other's token).
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("solitaire-cloud-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so afterwards the string holds the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    root = pattern;
    devserver::CloudDevServer::Options options;
    options.dataFile = root / "cloud.json";
    options.timings.pollIntervalSeconds = 0;  // the game polls the device login without waiting
    server = std::make_unique<devserver::CloudDevServer>(options);
    std::string error;
    // Port 0 lets the system choose a free one; server->port() tells which.
    ASSERT_TRUE(server->Start(0, error)) << error;
    // Reads `now` at each call, so a test that changes it moves the save clock at once.
    _clock = std::make_unique<ScopedTimeHelperClock>(
        [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    log = std::make_unique<engine::LogCapture>();
}

void CloudFixture::TearDown() {
    // The game goes first, while the server, log and clock it works with still exist.
    SceneFixture::TearDown();
    log.reset();
    server.reset();
    _clock.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path CloudFixture::DeviceDir(int n) const {
    return root / ("device" + std::to_string(n));
}

// The tweak runs last, so it can override the data folder and cloud address set here.
void CloudFixture::LaunchDevice(int n, const std::function<void(engine::AppOptions&)>& tweak) {
    std::filesystem::create_directories(DeviceDir(n));
    Launch([&](engine::AppOptions& o) {
        o.dataDir = DeviceDir(n).string();
        o.cloudUrl = server->baseUrl();
        if (tweak)
            tweak(o);
    });
    app().Step(2);
}

bool CloudFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        app().Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, for a condition that came true in the final step before the time ran out.
    return done();
}

void CloudFixture::TapButton(const char* name) {
    const nlohmann::json b = app().State()["buttons"][name];
    ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
    app().Tap(b["x"].get<float>(), b["y"].get<float>());
    app().Wait(0.6f);
}

std::string CloudFixture::StartFacebookLogin() {
    if (app().State()["buttons"]["facebook"]["interactable"].get<bool>())
        TapButton("facebook");
    else
        m().accounts.facebook->Login();  // a signed-in player: no button offers it, the provider can
    std::string code;
    // The result is ignored: on a timeout the code is still empty, which is what the caller
    // checks.
    StepUntil([&] {
        const nlohmann::json d = app().State()["screens"]["signInDialog"];
        if (d.is_string())
            code = d.get<std::string>();
        return !code.empty();
    });
    return code;
}

// Blocks the test's thread, so no frame runs meanwhile; the game learns of the approval when it is
// stepped again. A failed connection gives false, like any status but 200.
bool CloudFixture::Approve(const std::string& code, const std::string& account) {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(5, 0);
    auto r = client.Get(("/dev/approve?code=" + code + "&user=" + account).c_str());
    return r && r->status == 200;
}

bool CloudFixture::Refuse(const std::string& code) {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(5, 0);
    auto r = client.Get(("/dev/refuse?code=" + code).c_str());
    return r && r->status == 200;
}

void CloudFixture::SignIn(const std::string& account) {
    // Lines of an earlier sign-in would otherwise end the wait below at once.
    log->Clear();
    const std::string code = StartFacebookLogin();
    ASSERT_FALSE(code.empty()) << "no device-login dialog";
    ASSERT_TRUE(Approve(code, account));
    // Each of these lines ends the merge, the failures included, so a return from here doesn't
    // mean that the cloud record was read.
    const bool merged = StepUntil([&] {
        return Logged("Firebase user does not exist") || Logged("Local save is newer") ||
               Logged("Firebase save is newer") || Logged("Firebase get task not complted") ||
               LoggedStarting("Firebase get data failed");
    });
    ASSERT_TRUE(merged) << "the sign-in did not end";
    // Checked after the merge, which may itself start an upload; before it the count could be 0
    // too early.
    ASSERT_TRUE(UploadsSettle());
    app().Step(2);
}

bool CloudFixture::UploadsSettle() {
    return StepUntil([&] { return m().accounts.cloudSave->uploadsPending() == 0; });
}

// The live record in the game's memory: a change to it reaches the device store with the next
// SaveData.
PlayerData& CloudFixture::record() {
    return m().save->playerData;
}

std::optional<PlayerData> CloudFixture::StoredRecord() {
    const std::string text = app().runtime().preferences().GetString("pd", "");
    return PlayerData::FromJson(text);
}

// Goes through the same parser as the device's record, so the two can be compared field by field;
// empty when the user has no node.
std::optional<PlayerData> CloudFixture::CloudRecord(const std::string& uid) {
    auto node = server->store().Node(uid);
    if (!node)
        return std::nullopt;
    return PlayerData::FromJson(node->dump());
}

void CloudFixture::PutCloudRecord(const std::string& uid, const PlayerData& data) {
    server->store().SetNode(uid, nlohmann::json::parse(data.ToJson()));
}

bool CloudFixture::LoggedStarting(const std::string& prefix) const {
    // rfind from position 0 can match at the start alone: "upload failed: " does not match
    // "Firebase: upload failed: ...".
    for (const auto& line : log->lines())
        if (line.text.rfind(prefix, 0) == 0)
            return true;
    return false;
}
