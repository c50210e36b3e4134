#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/firebase/FirebaseServices.h"

// The outside services the cloud save runs on, set by the scene. Any may be null (the cloud then
// fails its requests with a reason).
struct FirebaseServices {
    sdk::IFirebaseAuth* auth = nullptr;
    sdk::IFirebaseDatabase* database = nullptr;
    std::function<bool()> isInternetAvailable;  // none: always reachable
};

// A thin layer over Firebase Authentication and the Realtime Database: the player's node is
// "users"/<user id>, read whole and written whole.
//
// Uploads are sent one at a time in the order of the saves, so an older record can never overwrite a
// newer one in the cloud; a save made while an upload is running waits, and a newer one replaces a
// waiting one that has not left (the newest record is the only one worth sending).
class FirebaseController {
  public:
    static constexpr const char* Users = "users";

    struct DataSnapshot {
        std::string rawJson;  // empty when the node does not exist
        bool Exists() const { return !rawJson.empty(); }
    };
    // snapshot is null when the read failed, with the reason in `error`.
    using ReadDone = std::function<void(const DataSnapshot* snapshot, const std::string& error)>;

    FirebaseController(std::string firebaseDatabaseURL, FirebaseServices services);
    ~FirebaseController();
    FirebaseController(const FirebaseController&) = delete;
    FirebaseController& operator=(const FirebaseController&) = delete;

    bool IsUserSignedIn() const;
    bool IsInternetAvailable() const;
    const sdk::FirebaseUser* CurrentUser() const;

    void SignInWithCredential(const sdk::AuthCredential& credential, sdk::IFirebaseAuth::SignInDone done);
    void SignOut();

    void GetPlayerData(const std::string& playerID, ReadDone done);
    void UserExists(const std::string& userID, ReadDone done) { GetPlayerData(userID, std::move(done)); }

    // Not awaited: the outcome is logged. No network or no user id: "Firebase: no internet;".
    void SaveToFirebase(const std::string& userID, const std::string& json);

    // Uploads running or waiting (0 to 2).
    int uploadsPending() const { return (_uploadRunning ? 1 : 0) + (_waiting ? 1 : 0); }
    // The timestamp of the last record the database acknowledged (0: none yet this run).
    std::int64_t lastUpload() const { return _lastUpload; }

  private:
    struct Upload {
        std::string userID;
        std::string json;
        std::int64_t timestamp = 0;
    };
    // Both retry once with a fresh ID token when the database refuses the one they sent.
    void Read(const std::string& userID, ReadDone done, bool retried);
    void Send(Upload upload, bool retried);
    void UploadEnded(const Upload& upload, const std::string& error);

    FirebaseServices _services;
    bool _uploadRunning = false;
    std::optional<Upload> _waiting;
    std::int64_t _lastUpload = 0;
    // Completions owed by the services check it, so none runs after this object has gone.
    std::shared_ptr<char> _life = std::make_shared<char>();
};
