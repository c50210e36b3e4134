#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/firebase/AuthCredential.h"

// What the game asks of Firebase Authentication and of the Realtime Database. Every completion runs
// once, on the main thread; an object that goes away drops the completions still owed.
namespace sdk {

class IFirebaseAuth {
  public:
    virtual ~IFirebaseAuth() = default;

    // user is null on failure, with the reason in `error`.
    using SignInDone = std::function<void(const FirebaseUser* user, const std::string& error)>;
    virtual void SignInWithCredential(const AuthCredential& credential, SignInDone done) = 0;
    // The signed-in user (kept across launches), or null.
    virtual const FirebaseUser* CurrentUser() const = 0;
    virtual void SignOut() = 0;

    // The current user's ID token, refreshed when it is about to expire or when `forceRefresh` (after
    // the database refused it). idToken is null on failure.
    using TokenDone = std::function<void(const std::string* idToken, const std::string& error)>;
    virtual void GetIdToken(bool forceRefresh, TokenDone done) = 0;
};

class IFirebaseDatabase {
  public:
    virtual ~IFirebaseDatabase() = default;

    struct Result {
        std::string error;          // empty on success
        bool unauthorized = false;  // the database refused the ID token (a fresh one may pass)
        std::string rawJson;        // a read's value as JSON text; empty for a node that does not exist
    };
    using Done = std::function<void(const Result&)>;

    // The database's address ("https://<name>.firebaseio.com"); empty until set.
    virtual void SetDatabaseURL(std::string url) = 0;

    // `path` is the node's segments ("users", id); each is percent-encoded as one segment.
    virtual void GetValue(const std::vector<std::string>& path, const std::string& idToken, Done done) = 0;
    // Replaces the node with the JSON text.
    virtual void SetRawJsonValue(const std::vector<std::string>& path, const std::string& idToken,
                                 const std::string& json, Done done) = 0;
};

}  // namespace sdk
