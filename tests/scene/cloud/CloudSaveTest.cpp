// The cloud save against the development cloud: the first sign-in's upload, the merge by timestamp at
// start-up and after a sign-in, a second sign-in over the first, sign-out, and two devices sharing one
// account.
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/FacebookLogin.h"
#include "scene/cloud/CloudFixture.h"

namespace {

class CloudSaveTest : public CloudFixture {
  protected:
    // A guest's progress: coins and a skin of their own, saved on the device.
    void EarnAsGuest(int coins) {
        record().coins = coins;
        record().AddSkin(SerializableGuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
        m().save->SaveData(true);
    }
    // Coins won on this device, saved with the cloud copy (as a won game saves).
    void Win(int coins) {
        record().coins += coins;
        m().save->SaveData(true);
        ASSERT_TRUE(UploadsSettle());
    }
};

TEST_F(CloudSaveTest, FirstSignInUploadsTheLocalCoinsAndSkinsUnderTheNewUser) {
    LaunchDevice(1);
    EarnAsGuest(25);
    EXPECT_FALSE(Logged("Saving to firebase")) << "a guest's save stays on the device";
    const std::vector<SerializableGuid> skins = *record().unlockedSkins;
    SignIn("test1");

    EXPECT_TRUE(Logged("Credential login successfull"));
    EXPECT_TRUE(Logged("Firebase user does not exist"));
    const auto cloud = CloudRecord("uid-test1");
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->coins, 25);
    EXPECT_EQ(cloud->unlockedSkins, skins);
    EXPECT_TRUE(cloud->usingFirebase);
    EXPECT_EQ(cloud->userID, "uid-test1");
    EXPECT_EQ(cloud->playerSaveType, PlayerSaveType::Facebook);
    EXPECT_EQ(cloud->username, "Ada Lovelace");
    EXPECT_EQ(StoredRecord(), cloud) << "the device holds what the cloud holds";

    const nlohmann::json s = app().State();
    EXPECT_EQ(s["cloud"]["signedIn"], true);
    EXPECT_EQ(s["cloud"]["usingFirebase"], true);
    EXPECT_EQ(s["cloud"]["lastUpload"], now);
    EXPECT_EQ(s["cloud"]["uploadsPending"], 0);
    EXPECT_EQ(s["screens"]["playVisible"], true) << "a completed sign-in brings play back";
    EXPECT_EQ(s["screens"]["signInDialog"], nullptr);
    EXPECT_FALSE(s["cloud"].contains("userID"));
}

TEST_F(CloudSaveTest, EqualTimestampsKeepTheLocalRecordAtStartUpAndAfterSignIn) {
    LaunchDevice(1);
    SignIn("test1");
    record().coins = 7;
    m().save->SaveData(false);  // the device's record at `now`, not sent
    PlayerData other = record();
    other.coins = 99;
    PutCloudRecord("uid-test1", other);  // the cloud's, at the same second

    log->Clear();
    LaunchDevice(1);  // the start-up fetch
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    EXPECT_TRUE(Logged("Firebase get request complete"));
    EXPECT_TRUE(Logged("Local save is up to date"));
    EXPECT_EQ(record().coins, 7);

    SignIn("test1");  // over the kept sign-in, same second
    EXPECT_TRUE(Logged("Local save is newer"));
    EXPECT_EQ(record().coins, 7);
    EXPECT_EQ(CloudRecord("uid-test1")->coins, 99) << "nothing is sent until the next mirrored save";
}

TEST_F(CloudSaveTest, NewerCloudRecordReplacesTheLocalOneAndIsSavedLocallyOnly) {
    LaunchDevice(1);
    SignIn("test1");
    PlayerData newer = record();
    newer.coins = 500;
    newer.timestamp = now + 100;
    PutCloudRecord("uid-test1", newer);

    // At start-up: in memory only, until the next save.
    const std::optional<PlayerData> before = StoredRecord();
    LaunchDevice(1);
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    EXPECT_TRUE(Logged("Firebase save is newer"));
    EXPECT_EQ(record().coins, 500);
    EXPECT_EQ(StoredRecord(), before);

    // After a sign-in (over the kept one, whose sign-out stamps the local record `now`): stored on the
    // device with a new stamp, and not sent back.
    newer.coins = 800;
    newer.timestamp = now + 200;
    PutCloudRecord("uid-test1", newer);
    SignIn("test1");
    EXPECT_TRUE(Logged("Firebase save is newer"));
    EXPECT_EQ(record().coins, 800);
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->coins, 800);
    EXPECT_EQ(StoredRecord()->timestamp, now);
    EXPECT_FALSE(Logged("Saving to firebase"));
    EXPECT_EQ(CloudRecord("uid-test1")->timestamp, now + 200);
}

TEST_F(CloudSaveTest, ANodeThatIsNotARecordKeepsTheLocalOneAndEndsTheFetch) {
    LaunchDevice(1);
    SignIn("test1");
    record().coins = 9;
    m().save->SaveData(false);
    server->store().SetNode("uid-test1", {{"coins", "many"}, {"timestamp", now + 1000}});

    log->Clear();
    LaunchDevice(1);
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    EXPECT_TRUE(LoggedStarting("Firebase get data failed: \"coins\" is not an integer"))
        << log->Texts().back();
    EXPECT_EQ(record().coins, 9);

    SignIn("test1");  // the same after a sign-in: as if the local record were the newer
    EXPECT_TRUE(LoggedStarting("Firebase get data failed: "));
    EXPECT_EQ(record().coins, 9);
    EXPECT_TRUE(record().usingFirebase);
    now += 1;
    m().save->SaveData(true);  // the next mirrored save mends the node
    ASSERT_TRUE(UploadsSettle());
    ASSERT_TRUE(CloudRecord("uid-test1"));
    EXPECT_EQ(CloudRecord("uid-test1")->coins, 9);
}

TEST_F(CloudSaveTest, SignInWhileSignedInSignsOutFirst) {
    LaunchDevice(1);
    SignIn("test1");
    std::vector<std::string> events;
    CloudSaveController& cloud = *m().accounts.cloudSave;
    auto out = cloud.OnSignOut.SubscribeScoped([&] { events.push_back("OnSignOut"); });
    auto in = cloud.OnCredentionSignInCompleted.SubscribeScoped(
        [&] { events.push_back("OnCredentionSignInCompleted"); });
    log->Clear();
    m().accounts.facebook->Login();  // Facebook is still logged in: straight to the cloud sign-in
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"OnSignOut", "OnCredentionSignInCompleted"}));
    EXPECT_TRUE(Logged("Already Logged in"));
    EXPECT_TRUE(Logged("User already logged in! Firebase: True"));
    EXPECT_TRUE(record().usingFirebase);
}

TEST_F(CloudSaveTest, SignOutKeepsTheNameAndStopsMirroring) {
    LaunchDevice(1);
    SignIn("test2");
    Win(10);
    const std::optional<PlayerData> cloudBefore = CloudRecord("uid-test2");
    TapButton("menu");
    TapButton("menuSettings");
    EXPECT_EQ(app().State()["screens"]["settingsName"], "Grace");
    TapButton("signInOut");
    EXPECT_FALSE(record().usingFirebase);
    EXPECT_EQ(record().userID, "");
    EXPECT_EQ(record().username, "Grace Brewster Hopper");
    EXPECT_EQ(app().State()["cloud"]["signedIn"], false);

    log->Clear();
    now += 60;
    Win(5);
    EXPECT_FALSE(Logged("Saving to firebase"));
    EXPECT_EQ(CloudRecord("uid-test2"), cloudBefore);
    EXPECT_EQ(StoredRecord()->coins, record().coins);
}

TEST_F(CloudSaveTest, WithoutADatabaseAddressTheCloudIsOff) {
    LaunchDevice(1);
    SignIn("test1");
    const std::optional<PlayerData> cloud = CloudRecord("uid-test1");
    log->Clear();
    LaunchDevice(1, [](engine::AppOptions& o) { o.cloudUrl.clear(); });
    EXPECT_TRUE(Logged("try get firebase data for uid-test1"));
    EXPECT_TRUE(Logged("Firebase not active"));
    EXPECT_TRUE(m().accounts.cloudSave->requestCompleted) << "at once";
    EXPECT_EQ(app().State()["cloud"]["active"], false);
    log->Clear();
    Win(3);
    EXPECT_TRUE(Logged("Firebase not active"));
    EXPECT_EQ(CloudRecord("uid-test1"), cloud);
}

TEST_F(CloudSaveTest, TwoDevicesOnOneAccountTakeTheNewestRecordBothWays) {
    LaunchDevice(1);
    SignIn("test3");
    Win(30);

    now += 10;
    LaunchDevice(2);  // another device, a guest with nothing won
    SignIn("test3");
    EXPECT_TRUE(Logged("Firebase save is newer"));
    EXPECT_EQ(record().coins, 30) << "the first device's coins reach the second";

    now += 10;
    Win(12);  // won on the second device
    EXPECT_EQ(CloudRecord("uid-test3")->coins, 42);

    log->Clear();
    LaunchDevice(1);  // the first device starts again and fetches
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    EXPECT_TRUE(Logged("Firebase save is newer"));
    EXPECT_EQ(record().coins, 42);
}

}  // namespace
