// The cloud failing at start-up, at sign-in and at upload, each way it fails (down, 500, an answer that
// is not JSON, no answer until the request's time runs out): the game plays on, the failure is logged,
// the record on the device stays whole, and a failed upload is sent again with the next save. Also a
// record whose user id climbs out of its node.
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "scene/cloud/CloudFixture.h"

namespace {

using Fault = devserver::CloudDevServer::Fault;
using Service = devserver::CloudDevServer::Service;

// The order of both enums must match the string arrays in Name, which are indexed by the enum
// value.
enum class Stage { StartUp, SignIn, Upload };
enum class Way { Down, Error500, Garbage, Hang };

struct FaultCase {
    Stage stage;
    Way way;
};

// Builds the readable suffix of each test's name: {Upload, Hang} becomes "UploadHang". The test
// framework needs these to be unique and free of punctuation, so a new enum value needs its string
// here.
std::string Name(const ::testing::TestParamInfo<FaultCase>& info) {
    static const char* stages[] = {"StartUp", "SignIn", "Upload"};
    static const char* ways[] = {"Down", "Error500", "Garbage", "Hang"};
    return std::string(stages[static_cast<int>(info.param.stage)]) + ways[static_cast<int>(info.param.way)];
}

class CloudFaultsTest : public CloudFixture, public ::testing::WithParamInterface<FaultCase> {
  protected:
    // A request that gets no answer fails after this long.
    CloudFaultsTest() { settings.accounts.requestTimeoutSeconds = 4; }

    // Down stops the whole server, whatever service is passed; the other ways put a fault on that
    // one service and leave the rest answering.
    void Break(Service service) {
        switch (GetParam().way) {
            case Way::Down:
                server->Stop();
                return;
            case Way::Error500:
                return server->SetFault(service, Fault::Error500);
            case Way::Garbage:
                return server->SetFault(service, Fault::Garbage);
            case Way::Hang:
                return server->SetFault(service, Fault::Hang);
        }
    }
    // Undoes Break. A stopped server has to come back on the same port, because the running game
    // was launched with that address.
    void Mend(Service service) {
        if (GetParam().way == Way::Down) {
            std::string error;
            ASSERT_TRUE(server->Start(port, error)) << error;
        } else {
            server->SetFault(service, Fault::None);
        }
    }
    // Moves the save clock one second on before saving, so each win is stamped later than the save
    // before it.
    void Win(int coins) {
        now += 1;
        record().coins += coins;
        m().save->SaveData(true);
    }
    // The game goes on: a new deal starts and is played.
    void ExpectThePlayGoesOn() {
        TapButton("play");
        Settle();
        EXPECT_EQ(app().State()["isGameRunning"], true);
    }
    // Compares what the preference store holds with the record in memory, so a save that never
    // reached the device shows up as a difference in coins.
    void ExpectTheDeviceRecordWhole() {
        const std::optional<PlayerData> stored = StoredRecord();
        ASSERT_TRUE(stored) << "the stored record reads back";
        EXPECT_EQ(stored->coins, record().coins);
    }
    // Must be set before Break, as Mend restarts a stopped server on it.
    int port = 0;
};

TEST_P(CloudFaultsTest, GamePlaysOnAndTheRecordStaysWhole) {
    port = server->port();
    LaunchDevice(1);
    switch (GetParam().stage) {
        case Stage::StartUp: {
            SignIn("test1");
            Win(20);
            ASSERT_TRUE(UploadsSettle());
            // The first launch has to finish its upload before the fault, so that the failure seen
            // below belongs to the second launch's read. Clearing the log keeps earlier lines from
            // matching.
            Break(Service::Database);
            log->Clear();
            LaunchDevice(1);
            // The flag is set after a failed request too. Under Hang that takes the 4 seconds of
            // the request timeout, well inside StepUntil's 20.
            ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
            EXPECT_TRUE(LoggedStarting("Firebase get data failed: ")) << log->Texts().back();
            EXPECT_EQ(record().coins, 20);
            EXPECT_TRUE(record().usingFirebase);
            break;
        }
        case Stage::SignIn: {
            record().coins = 25;
            m().save->SaveData(false);
            std::vector<std::string> ends;
            auto failed = m().accounts.cloudSave->OnCredentionSignInFailed.SubscribeScoped(
                [&] { ends.push_back("failed"); });
            // With the server down no login code can be issued, so the sign-in already fails at
            // its first step. For the other ways Graph keeps working, a code is issued and
            // approved, and the failure comes later, at the credential step.
            if (GetParam().way == Way::Down) {
                Break(Service::Graph);
                TapButton("facebook");
                ASSERT_TRUE(StepUntil([&] { return LoggedStarting("FB error: "); }));
            } else {
                const std::string code = StartFacebookLogin();
                ASSERT_FALSE(code.empty());
                // Broken after the code is on screen but before the approval, since the game goes
                // on to the credential sign-in as soon as it learns of the approval.
                Break(Service::Auth);
                ASSERT_TRUE(Approve(code, "test1"));
                ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
                EXPECT_TRUE(Logged("Credential login failed"));
            }
            EXPECT_FALSE(record().usingFirebase);
            EXPECT_EQ(record().coins, 25);
            EXPECT_EQ(app().State()["screens"]["signInDialog"], nullptr);
            // Carries on without an account, so that play can be tapped in ExpectThePlayGoesOn.
            TapButton("guest");
            break;
        }
        case Stage::Upload: {
            SignIn("test1");
            Break(Service::Database);
            log->Clear();
            Win(10);
            // Settled means nothing is pending, not that the upload succeeded: a failed one also
            // leaves the count at 0.
            ASSERT_TRUE(UploadsSettle());
            EXPECT_TRUE(LoggedStarting("Firebase: upload failed: "));
            ExpectTheDeviceRecordWhole();
            Mend(Service::Database);
            // The cloud missed the 10 coins of the failed upload, so 10 + 5 = 15 there proves that
            // the save carries the full total and not just the last win.
            Win(5);  // the next save sends the whole record again
            ASSERT_TRUE(UploadsSettle());
            ASSERT_TRUE(CloudRecord("uid-test1"));
            EXPECT_EQ(CloudRecord("uid-test1")->coins, 15);
            EXPECT_EQ(app().State()["cloud"]["lastUpload"], now);
            break;
        }
    }
    ExpectTheDeviceRecordWhole();
    ExpectThePlayGoesOn();
}

// Every stage with every way: 3 * 4 = 12 cases.
std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> cases;
    for (Stage stage : {Stage::StartUp, Stage::SignIn, Stage::Upload})
        for (Way way : {Way::Down, Way::Error500, Way::Garbage, Way::Hang})
            cases.push_back({stage, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudFaultsTest, ::testing::ValuesIn(AllCases()), Name);

class CloudNodePathTest : public CloudFixture {};

// Signed in as one user, the game saves under ids that would lead to another user's node if their
// slashes and dots were taken as a path. Each upload must fail, and the other user's record must
// keep its 1000 coins.
TEST_F(CloudNodePathTest, AUserIdThatClimbsOutReachesOnlyItsOwnEncodedNode) {
    LaunchDevice(1);
    SignIn("test2");
    PlayerData victim;
    victim.coins = 1000;
    // Written straight into the server's store, so the game has no part in it.
    PutCloudRecord("uid-test1", victim);
    for (const char* userID : {"../uid-test1", "uid-test2/../../uid-test1", "uid-test1/x"}) {
        log->Clear();
        record().userID = userID;  // a damaged or edited record
        now += 1;
        m().save->SaveData(true);
        ASSERT_TRUE(UploadsSettle());
        EXPECT_TRUE(LoggedStarting("Firebase: upload failed: ")) << userID;
        const auto asked = server->store().NodeKeysAsked();
        ASSERT_FALSE(asked.empty());
        // The last key the server was asked for equals the id with its slashes still in it, so it
        // arrived as a single name and was not split into path steps.
        EXPECT_EQ(asked.back(), userID) << "the whole id is one node name";
    }
    EXPECT_EQ(CloudRecord("uid-test1")->coins, 1000);
    EXPECT_FALSE(server->store().Node("x"));

    // At start-up too.
    log->Clear();
    // The last id of the loop was saved on the device, so this launch reads its cloud record under
    // "uid-test1/x".
    LaunchDevice(1);
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    EXPECT_EQ(server->store().NodeKeysAsked().back(), "uid-test1/x");
    EXPECT_TRUE(LoggedStarting("Firebase get data failed: "));
}

}  // namespace
