#pragma once

#include <string>
#include <vector>

#include "sdk/firebase/FirebaseServices.h"
#include "sdk/http/RestCall.h"

namespace engine {
class HttpClient;
}

// The Realtime Database over its REST interface: GET of a node once (JSON null for a node that does not
// exist) and PUT of a node whole, each with the user's ID token as "auth". Every path segment is
// percent-encoded on its own, so no value can reach another node ("../x" and "a/b" stay one segment).
namespace sdk {

class FirebaseDatabaseRest : public IFirebaseDatabase {
  public:
    FirebaseDatabaseRest(engine::HttpClient& http, double timeoutSeconds);

    void SetDatabaseURL(std::string url) override;
    void GetValue(const std::vector<std::string>& path, const std::string& idToken, Done done) override;
    void SetRawJsonValue(const std::vector<std::string>& path, const std::string& idToken,
                         const std::string& json, Done done) override;

    // "<database>/<segment>/<segment>.json" with each segment encoded (no query).
    std::string NodeUrl(const std::vector<std::string>& path) const;
    std::size_t pending() const { return _requests.pending(); }

  private:
    void Send(engine::HttpMethod method, const std::vector<std::string>& path, const std::string& idToken,
              std::string body, Done done);

    engine::HttpClient& _http;
    double _timeoutSeconds;
    std::string _url;
    rest::Requests _requests;
};

}  // namespace sdk
