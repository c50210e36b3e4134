/*
 * Carries out sign-in, reads and uploads through the authentication and database services it is
 * given. A read or an upload first obtains an ID token, then passes it to the database, and starts
 * over once if the token is refused. Uploads use one running and one waiting place; UploadEnded
 * frees the first and refills it from the second, so an ending that bypassed it would leave later
 * saves waiting.
 */
#include "player/cloud/FirebaseController.h"

#include "engine/core/Log.h"
#include "player/PlayerData.h"

FirebaseController::FirebaseController(std::string firebaseDatabaseURL, FirebaseServices services)
    : _services(std::move(services)) {
    // Works on the member, because the parameter has already been moved from.
    if (_services.database)
        _services.database->SetDatabaseURL(std::move(firebaseDatabaseURL));
}

FirebaseController::~FirebaseController() = default;

bool FirebaseController::IsUserSignedIn() const {
    return CurrentUser() != nullptr;
}

const sdk::FirebaseUser* FirebaseController::CurrentUser() const {
    return _services.auth ? _services.auth->CurrentUser() : nullptr;
}

bool FirebaseController::IsInternetAvailable() const {
    return !_services.isInternetAvailable || _services.isInternetAvailable();
}

void FirebaseController::SignInWithCredential(const sdk::AuthCredential& credential,
                                              sdk::IFirebaseAuth::SignInDone done) {
    if (!_services.auth) {
        done(nullptr, "no authentication service");
        return;
    }
    std::weak_ptr<char> life = _life;
    _services.auth->SignInWithCredential(
        credential, [life, done = std::move(done)](const sdk::FirebaseUser* user, const std::string& error) {
            if (!life.expired())
                done(user, error);
        });
}

void FirebaseController::SignOut() {
    if (_services.auth)
        _services.auth->SignOut();
}

void FirebaseController::GetPlayerData(const std::string& playerID, ReadDone done) {
    Read(playerID, std::move(done), false);
}

void FirebaseController::Read(const std::string& userID, ReadDone done, bool retried) {
    // Here done runs before Read returns, so callers must have their state ready before they ask
    // for a read.
    if (!_services.auth || !_services.database) {
        done(nullptr, "no cloud services");
        return;
    }
    std::weak_ptr<char> life = _life;
    // The flag doubles as the request for a fresh token: false on the first pass, true on the
    // retry.
    _services.auth->GetIdToken(retried, [this, life, userID, done = std::move(done), retried](
                                            const std::string* idToken, const std::string& error) mutable {
        if (life.expired())
            return;
        if (!idToken) {
            done(nullptr, error);
            return;
        }
        _services.database->GetValue({Users, userID}, *idToken,
                                     [this, life, userID, done = std::move(done),
                                      retried](const sdk::IFirebaseDatabase::Result& r) mutable {
                                         if (life.expired())
                                             return;
                                         // A second refusal falls through to the tests below
                                         // instead of looping, which limits a read to two
                                         // attempts.
                                         if (r.unauthorized && !retried) {
                                             Read(userID, std::move(done), true);
                                             return;
                                         }
                                         if (!r.error.empty()) {
                                             done(nullptr, r.error);
                                             return;
                                         }
                                         // The snapshot lives on this stack frame, so done must
                                         // copy what it wants to keep.
                                         const DataSnapshot snapshot{r.rawJson};
                                         done(&snapshot, "");
                                     });
    });
}

void FirebaseController::SaveToFirebase(const std::string& userID, const std::string& json) {
    if (userID.empty() || !IsInternetAvailable()) {
        engine::Log::Info("Firebase: no internet;");
        return;
    }
    Upload upload{userID, json, 0};
    // Text that does not parse as a record is still sent, with 0 as its timestamp.
    if (auto record = PlayerData::FromJson(json))
        upload.timestamp = record->timestamp;
    // If saves A, B and C arrive while A is still being sent, B waits, C takes its place, and C
    // leaves when A ends; B is never sent.
    if (_uploadRunning) {
        _waiting = std::move(upload);  // a waiting older record is not worth sending any more
        return;
    }
    Send(std::move(upload), false);
}

void FirebaseController::Send(Upload upload, bool retried) {
    if (!_services.auth || !_services.database) {
        UploadEnded(upload, "no cloud services");
        return;
    }
    // Set before the token is requested, so a save made meanwhile waits. Setting it afterwards
    // would also leave it stuck at true if the callbacks ran at once and UploadEnded had already
    // cleared it.
    _uploadRunning = true;
    std::weak_ptr<char> life = _life;
    _services.auth->GetIdToken(retried, [this, life, upload = std::move(upload), retried](
                                            const std::string* idToken, const std::string& error) mutable {
        if (life.expired())
            return;
        if (!idToken) {
            UploadEnded(upload, error);
            return;
        }
        // The inner callback copies upload instead of moving it: the same call reads userID and
        // json from it, and the order in which arguments are evaluated is not fixed.
        _services.database->SetRawJsonValue(
            {Users, upload.userID}, *idToken, upload.json,
            [this, life, upload, retried](const sdk::IFirebaseDatabase::Result& r) {
                if (life.expired())
                    return;
                if (r.unauthorized && !retried) {
                    // _uploadRunning stays true across the retry, so a waiting save cannot
                    // overtake this one.
                    Send(upload, true);
                    return;
                }
                UploadEnded(upload, r.error);
            });
    });
}

void FirebaseController::UploadEnded(const Upload& upload, const std::string& error) {
    _uploadRunning = false;
    if (error.empty()) {
        _lastUpload = upload.timestamp;
        engine::Log::Info("Firebase: save uploaded");
    } else {
        // Not queued again: the next save uploads the whole record, this one's changes included.
        engine::Log::Warning("Firebase: upload failed: " + error);
    }
    // Reached after a failure as well, so one failed upload does not hold up the next. The slot is
    // emptied before Send, which may end at once and re-enter this method; a slot still filled
    // would send the same record again.
    if (_waiting) {
        Upload next = std::move(*_waiting);
        _waiting.reset();
        Send(std::move(next), false);
    }
}
