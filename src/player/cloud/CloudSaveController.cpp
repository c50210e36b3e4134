/*
 * Ties the live player record to its cloud copy. OnCreate builds the Firebase layer when there is
 * a database address. The start-up fetch can replace the record in memory, while a sign-in fills
 * in the account fields, reads the player's node and then either uploads the local record or
 * adopts a newer cloud one and stores it. Requests finish in callbacks, which test _life before
 * they touch this object.
 */
#include "player/cloud/CloudSaveController.h"

#include "engine/core/Log.h"
#include "player/SaveController.h"

namespace {

// Looked up at each use rather than cached, since a request can outlast the controller it started
// with; callers handle null.
PlayerData* Record() {
    SaveController* save = SaveController::Instance();
    return save ? &save->playerData : nullptr;
}

}  // namespace

void CloudSaveController::OnCreate() {
    if (databaseURL.empty())
        return;
    _firebaseController = std::make_unique<FirebaseController>(databaseURL, services);
    // Set after _firebaseController exists, because the methods that test this flag go on to use
    // the pointer without testing it.
    isFirebaseActive = true;
}

void CloudSaveController::GetFirebaseData(const std::string& userID) {
    if (!isFirebaseActive || userID.empty()) {
        requestCompleted = true;
        engine::Log::Info("Firebase not active");
        return;
    }
    // Held weakly on purpose: a strong copy in the callback would keep _life alive, and expired()
    // could then not report that this object has gone.
    std::weak_ptr<char> life = _life;
    _firebaseController->GetPlayerData(
        userID, [this, life](const FirebaseController::DataSnapshot* snapshot, const std::string& error) {
            if (life.expired())
                return;
            if (!snapshot) {
                requestCompleted = true;
                engine::Log::Warning("Firebase get data failed: " + error);
                return;
            }
            if (!snapshot->Exists()) {
                requestCompleted = true;
                engine::Log::Info("Firebase get data returned empty json");
                return;
            }
            engine::Log::Info("Firebase get request complete");
            std::string parseError;
            if (auto cloud = PlayerData::FromJson(snapshot->rawJson, &parseError)) {
                CheckPlayerData(*cloud);
            } else {
                engine::Log::Warning("Firebase get data failed: " + parseError);
            }
            // Set after the merge, so code that waits for the flag finds the record already
            // settled. An unreadable node ends here too, with the local record untouched.
            requestCompleted = true;
        });
}

void CloudSaveController::CheckPlayerData(const PlayerData& newPlayerData) {
    PlayerData* local = Record();
    if (!local)
        return;
    // With a local timestamp of 200, a cloud record of 200 is ignored and one of 201 is taken.
    if (local->timestamp >= newPlayerData.timestamp) {
        engine::Log::Info("Local save is up to date");
        return;
    }
    // Only memory changes here: the preference keeps the older text until the next save. The whole
    // record is replaced, account fields included.
    engine::Log::Info("Firebase save is newer");
    *local = newPlayerData;
}

void CloudSaveController::SaveToFirebase(const std::string& userID, const std::string& jsonStr) {
    if (!isFirebaseActive) {
        engine::Log::Info("Firebase not active");
        return;
    }
    engine::Log::Info("Saving to firebase");
    _firebaseController->SaveToFirebase(userID, jsonStr);
}

void CloudSaveController::SignInWithCredential(const sdk::AuthCredential& credential,
                                               PlayerSaveType saveType) {
    if (!isFirebaseActive) {
        // Nothing to sign in to: a failure, so the screens waiting on it hear the end of the attempt.
        engine::Log::Info("Firebase not active");
        engine::Log::Info("Credential login failed");
        OnCredentionSignInFailed.Invoke();
        return;
    }
    const PlayerData* local = Record();
    const bool firebaseUser = _firebaseController->IsUserSignedIn();
    // Either sign of an earlier session is enough, since the record and the Firebase session can
    // disagree. The sign-out comes before the new attempt, so if that attempt fails the player
    // stays signed out.
    if ((local && local->usingFirebase) || firebaseUser) {
        engine::Log::Info(std::string("User already logged in! Firebase: ") +
                          (firebaseUser ? "True" : "False"));
        SignOut();
    }
    std::weak_ptr<char> life = _life;
    _firebaseController->SignInWithCredential(
        credential, [this, life, saveType](const sdk::FirebaseUser* user, const std::string& error) {
            if (life.expired())
                return;
            if (!user) {
                engine::Log::Info("Credential login failed");
                if (!error.empty())
                    engine::Log::Warning("Firebase sign-in: " + error);
                OnCredentionSignInFailed.Invoke();
                return;
            }
            // Fires before the account fields below are set, so a listener that reads the record
            // here finds the previous values.
            OnCredentionSignInCompleted.Invoke();
            engine::Log::Info("Credential login successfull");
            const std::string userID = user->userId;
            // These fields must be in place before OnSignInCompleted: its SaveData(true) uploads
            // only when usingFirebase is true, and it takes the node's name from userID.
            if (PlayerData* record = Record()) {
                record->usingFirebase = true;
                record->playerSaveType = saveType;
                record->userID = userID;
                record->username = user->displayName;
            }
            OnSignInCompleted(userID);
        });
}

void CloudSaveController::OnSignInCompleted(const std::string& userID) {
    std::weak_ptr<char> life = _life;
    _firebaseController->UserExists(
        userID, [this, life](const FirebaseController::DataSnapshot* snapshot, const std::string& error) {
            if (life.expired())
                return;
            // A failed read is kept apart from a missing node: uploading here could overwrite a
            // cloud record that merely was not read.
            if (!snapshot) {
                engine::Log::Info("Firebase get task not complted");
                engine::Log::Warning("Firebase get: " + error);
                return;
            }
            SaveController* save = SaveController::Instance();
            if (!save)
                return;
            // No node yet, so the local record becomes the first cloud copy.
            if (!snapshot->Exists()) {
                engine::Log::Info("Firebase user does not exist");
                save->SaveData(true);
                return;
            }
            engine::Log::Info("Firebase user exists");
            std::string parseError;
            auto cloud = PlayerData::FromJson(snapshot->rawJson, &parseError);
            if (!cloud) {
                // Not a record: the local one stays, as if it were the newer, and the next save replaces
                // the damaged node.
                engine::Log::Warning("Firebase get data failed: " + parseError);
                return;
            }
            if (save->playerData.timestamp >= cloud->timestamp) {
                engine::Log::Info("Local save is newer");
                return;
            }
            engine::Log::Info("Firebase save is newer");
            save->playerData = *cloud;
            // Stores the adopted record on the device without sending it back to the node it came
            // from. SaveData also stamps it with the current time, so its timestamp need not match
            // the node's any more.
            save->SaveData(false);
        });
}

// Detaches the record from the account but keeps its other values, coins included. The record is
// reset and OnSignOut fires even when the cloud is off or nobody was signed in.
void CloudSaveController::SignOut() {
    if (_firebaseController)
        _firebaseController->SignOut();
    if (SaveController* save = SaveController::Instance()) {
        save->playerData.userID = std::string();
        save->playerData.usingFirebase = false;
        save->playerData.playerSaveType = PlayerSaveType::Local;
        save->SaveData(false);
    }
    OnSignOut.Invoke();
}
