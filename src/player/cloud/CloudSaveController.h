#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "player/ICloudSave.h"
#include "player/PlayerSaveType.h"
#include "player/cloud/FirebaseController.h"

struct PlayerData;

// Mirrors a signed-in player's record in the cloud database under "users"/<user id>: signs the
// player in with a provider's credential, merges the cloud copy with the local record by timestamp
// (the newer wins; equal keeps the local one), uploads saves and signs out. With no database address
// the cloud stays off and every operation only logs "Firebase not active".
//
// The player record is SaveController::Instance()'s; every completion runs on the main thread. A cloud
// node that is not a valid record never replaces the local one: the failure is logged and the fetch
// counts as ended.
class CloudSaveController : public engine::Component, public ICloudSave {
  public:
    std::string databaseURL;    // set in the scene; empty disables the cloud
    FirebaseServices services;  // set in the scene
    bool isFirebaseActive = false;
    bool requestCompleted = false;  // the start-up fetch has ended, whatever its outcome

    engine::Event<> OnCredentionSignInCompleted;
    engine::Event<> OnCredentionSignInFailed;
    engine::Event<> OnSignOut;

    void OnCreate() override;

    void GetFirebaseData(const std::string& userID) override;
    // The merge rule: a newer record replaces the local one in memory; an older or equal one is ignored.
    void CheckPlayerData(const PlayerData& newPlayerData);
    void SaveToFirebase(const std::string& userID, const std::string& jsonStr) override;
    void SignInWithCredential(const sdk::AuthCredential& credential, PlayerSaveType saveType);
    void OnSignInCompleted(const std::string& userID);
    void SignOut();

    bool IsUserSignedIn() const { return _firebaseController && _firebaseController->IsUserSignedIn(); }
    int uploadsPending() const { return _firebaseController ? _firebaseController->uploadsPending() : 0; }
    std::int64_t lastUpload() const { return _firebaseController ? _firebaseController->lastUpload() : 0; }
    FirebaseController* firebaseController() const { return _firebaseController.get(); }

  private:
    std::unique_ptr<FirebaseController> _firebaseController;
    std::shared_ptr<char> _life = std::make_shared<char>();
};
