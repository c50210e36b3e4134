#include "devserver/CloudDevServer.h"

#include <httplib.h>

#include "devserver/ServeOnThread.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";
// A request held by the Hang fault is answered at the latest after this long (or when the fault is
// cleared or the server stops), so a test that forgets it cannot wedge the server's threads.
constexpr auto kLongestHang = std::chrono::seconds(120);

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// The error form of the authentication service ({"error":{"code":..,"message":..}}).
void AuthError(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, {{"error", {{"code", status}, {"message", message}}}});
}

// The Graph API's error form.
void GraphError(httplib::Response& res, int status, const std::string& message, int code, int subcode) {
    json error = {{"message", message}, {"type", "OAuthException"}, {"code", code}};
    // Zero means there is no subcode, and the field is then left out instead of being sent as 0.
    if (subcode)
        error["error_subcode"] = subcode;
    Answer(res, status, {{"error", error}});
}

// The fields of a form body (application/x-www-form-urlencoded) or, failing that, of the query.
httplib::Params FormOf(const httplib::Request& req) {
    // Starts from a copy of the query's parameters and adds the pairs parsed from the body, so a
    // handler can look up a field without caring which way the client sent it.
    httplib::Params params = req.params;
    httplib::detail::parse_query_text(req.body, params);
    return params;
}

// A missing field reads as an empty string, so callers need no separate check for absence.
std::string Field(const httplib::Params& params, const std::string& name) {
    auto it = params.find(name);
    return it == params.end() ? "" : it->second;
}

// Takes the token from the Authorization header under either scheme, or from the access_token
// query parameter when neither prefix matches. The comparison is case-sensitive and only at the
// start: "Bearer abc" gives "abc", while "bearer abc" falls through to the query.
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    for (const char* scheme : {"Bearer ", "OAuth "}) {
        const std::string s = scheme;
        if (header.rfind(s, 0) == 0)
            return header.substr(s.size());
    }
    return req.get_param_value("access_token");
}

// Builds the form whose code and user fields /dev/approve reads. Only the number of waiting codes
// is shown, not the codes, since the person is meant to type the one the game displays.
std::string ApprovalPage(const std::vector<std::string>& pending) {
    std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Development sign-in</title></head><body>"
        "<h1>Development sign-in</h1><p>Enter the code the game shows and pick a test account.</p>"
        "<form method=\"get\" action=\"/dev/approve\"><p><label>Code <input name=\"code\" "
        "autocomplete=\"off\"></label></p><p><label>Account <select name=\"user\">";
    for (const TestAccount& account : TestAccounts())
        page += "<option value=\"" + account.id + "\">" + account.id + " (" + account.name + ")</option>";
    page += "</select></label></p><p><button type=\"submit\">Approve</button></p></form>";
    page += "<p>Codes waiting: " + std::to_string(pending.size()) + "</p></body></html>";
    return page;
}

}  // namespace

// The store is built from _options, not from the parameter, which has already been moved from.
// This relies on _options being declared before _store in the class.
CloudDevServer::CloudDevServer(Options options)
    : _options(std::move(options)), _store(_options.dataFile, _options.timings) {}

// A std::thread destroyed while joinable ends the program, so the server has to be stopped and its
// thread joined first.
CloudDevServer::~CloudDevServer() {
    Stop();
}

// The service's enum value is the index into _faults, so Service and the array's size must change
// together. The notification goes to every hanging request; those whose own service still has the
// Hang fault go back to waiting.
void CloudDevServer::SetFault(Service service, Fault fault) {
    {
        std::lock_guard lock(_faultMutex);
        _faults[static_cast<int>(service)] = fault;
    }
    _faultChanged.notify_all();
}

CloudDevServer::Fault CloudDevServer::FaultOf(Service service) const {
    std::lock_guard lock(_faultMutex);
    return _faults[static_cast<int>(service)];
}

// Returns true once it has filled in the response, and the handler must then return without
// touching it. The response comes as void* because the class header declares only httplib::Server;
// callers must pass the address of an httplib::Response.
bool CloudDevServer::Misbehave(Service service, void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    switch (FaultOf(service)) {
        case Fault::None:
            return false;
        case Fault::Error500:
            res.status = 500;
            res.set_content("{\"error\":\"internal error\"}", kJson);
            return true;
        case Fault::Garbage:
            res.status = 200;
            res.set_content("<html>\x01 not json", "text/html");
            return true;
        case Fault::Hang: {
            // FaultOf has released _faultMutex by now, which matters because the mutex is not
            // recursive. The wait gives the mutex up while it sleeps, so SetFault and Stop can get
            // in to change the state. Whichever way it ends, by a changed fault, a stop or the
            // time limit, the client gets a 503.
            std::unique_lock lock(_faultMutex);
            _faultChanged.wait_for(lock, kLongestHang, [&] {
                return _stopping || _faults[static_cast<int>(service)] != Fault::Hang;
            });
            res.status = 503;
            res.set_content("{\"error\":\"gave up\"}", kJson);
            return true;
        }
    }
    return false;
}

void CloudDevServer::Routes() {
    httplib::Server& s = *_server;
    // Copied so that the handlers can capture the key by value; they outlive this call.
    const std::string key = _options.apiKey;

    s.Post("/identitytoolkit/v1/accounts:signInWithIdp",
           [this, key](const httplib::Request& req, httplib::Response& res) {
               if (Misbehave(Service::Auth, &res))
                   return;
               if (req.get_param_value("key") != key)
                   return AuthError(res, 400, "API key not valid");
               // With exceptions turned off, malformed JSON yields a discarded value, which is not
               // an object, so bad syntax and a wrong shape end in the same 400 answer.
               json body = json::parse(req.body, nullptr, false);
               if (!body.is_object() || !body.contains("postBody") || !body["postBody"].is_string())
                   return AuthError(res, 400, "INVALID_IDP_RESPONSE");
               // postBody is itself a form packed into a JSON string, so it needs a second parse:
               // "providerId=facebook.com&access_token=abc" becomes two fields.
               httplib::Params post;
               httplib::detail::parse_query_text(body["postBody"].get<std::string>(), post);
               if (Field(post, "providerId") != "facebook.com")
                   return AuthError(res, 400, "OPERATION_NOT_ALLOWED");
               auto session = _store.SignInWithFacebookToken(Field(post, "access_token"));
               if (!session)
                   return AuthError(res, 400, "INVALID_IDP_RESPONSE");
               // The lifetime goes out as a string here and in the token refresh, but as a number
               // in the device login answers.
               Answer(res, 200,
                      {{"providerId", "facebook.com"},
                       {"localId", session->uid},
                       {"displayName", session->displayName},
                       {"idToken", session->idToken},
                       {"refreshToken", session->refreshToken},
                       {"expiresIn", std::to_string(session->expiresIn)}});
           });

    s.Post("/securetoken/v1/token", [this, key](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(Service::Auth, &res))
            return;
        if (req.get_param_value("key") != key)
            return AuthError(res, 400, "API key not valid");
        const httplib::Params form = FormOf(req);
        if (Field(form, "grant_type") != "refresh_token")
            return AuthError(res, 400, "INVALID_GRANT_TYPE");
        auto session = _store.Refresh(Field(form, "refresh_token"));
        if (!session)
            return AuthError(res, 400, "INVALID_REFRESH_TOKEN");
        Answer(res, 200,
               {{"id_token", session->idToken},
                {"refresh_token", session->refreshToken},
                {"expires_in", std::to_string(session->expiresIn)},
                {"token_type", "Bearer"},
                {"user_id", session->uid}});
    });

    // The node key is the whole decoded segment: "users/a%2Fb.json" is the node "a/b", never "b".
    const auto nodeAccess = [this](const httplib::Request& req, httplib::Response& res) -> std::string {
        // Shared by GET and PUT. It returns the node key when the ID token's uid equals it;
        // otherwise it has already sent the 401 and returns an empty string. Empty cannot be a
        // real key, because the route's (.+) needs at least one character.
        const std::string nodeKey = req.matches[1];
        // Noted before the permission check, so refused keys show up in NodeKeysAsked too.
        _store.NoteNodeKey(nodeKey);
        const auto uid = _store.UidOfIdToken(req.get_param_value("auth"));
        if (!uid || *uid != nodeKey) {
            Answer(res, 401, {{"error", "Permission denied"}});
            return "";
        }
        return nodeKey;
    };
    s.Get(R"(/users/(.+)\.json)", [this, nodeAccess](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(Service::Database, &res))
            return;
        const std::string nodeKey = nodeAccess(req, res);
        if (nodeKey.empty())
            return;
        // A node that does not exist is not an error: the answer is 200 with a JSON null.
        Answer(res, 200, _store.Node(nodeKey).value_or(json(nullptr)));
    });
    s.Put(R"(/users/(.+)\.json)", [this, nodeAccess](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(Service::Database, &res))
            return;
        const std::string nodeKey = nodeAccess(req, res);
        if (nodeKey.empty())
            return;
        json value = json::parse(req.body, nullptr, false);
        // Only a syntax error is rejected. A literal null parses well and reaches SetNode, where
        // it deletes the node.
        if (value.is_discarded())
            return Answer(res, 400, {{"error", "Invalid data; couldn't parse JSON object."}});
        if (const std::string error = _store.SetNode(nodeKey, value); !error.empty())
            return Answer(res, 500, {{"error", "Could not store the data: " + error}});
        Answer(res, 200, value);
    });

    s.Post("/graph/v2.6/device/login", [this](const httplib::Request&, httplib::Response& res) {
        if (Misbehave(Service::Graph, &res))
            return;
        const CloudDevStore::DeviceCode code = _store.StartDeviceLogin();
        Answer(res, 200,
               {{"code", code.code},
                {"user_code", code.userCode},
                {"verification_uri", baseUrl() + "/dev"},
                {"expires_in", code.expiresIn},
                {"interval", code.interval}});
    });
    s.Post("/graph/v2.6/device/login_status", [this](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(Service::Graph, &res))
            return;
        std::string token;
        // The token is filled in only for Approved; the other states become Graph errors whose
        // codes tell the client whether to keep polling or give up.
        switch (_store.PollDeviceLogin(Field(FormOf(req), "code"), token)) {
            case CloudDevStore::DeviceStatus::Approved:
                return Answer(res, 200, {{"access_token", token}, {"expires_in", 5184000}});
            case CloudDevStore::DeviceStatus::Pending:
                return GraphError(res, 400, "authorization pending", 31, 1349174);
            case CloudDevStore::DeviceStatus::Expired:
                return GraphError(res, 400, "code expired", 463, 1349152);
            case CloudDevStore::DeviceStatus::Refused:
                return GraphError(res, 400, "the user refused the login", 200, 0);
            case CloudDevStore::DeviceStatus::Unknown:
                return GraphError(res, 400, "unknown code", 100, 0);
        }
    });
    s.Get("/graph/me", [this](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(Service::Graph, &res))
            return;
        const TestAccount* account = _store.AccountOfAccessToken(BearerToken(req));
        if (!account)
            return GraphError(res, 400, "Invalid OAuth access token.", 190, 0);
        Answer(res, 200,
               {{"id", account->id},
                {"name", account->name},
                {"picture", {{"data", {{"url", baseUrl() + "/dev/picture/" + account->id}}}}}});
    });
    s.Post(R"(/graph/([^/]+)/activities)", [this](const httplib::Request&, httplib::Response& res) {
        if (Misbehave(Service::Graph, &res))
            return;
        Answer(res, 200, {{"success", true}});
    });

    s.Get("/dev", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(ApprovalPage(_store.PendingUserCodes()), "text/html; charset=utf-8");
    });
    s.Get("/dev/approve", [this](const httplib::Request& req, httplib::Response& res) {
        const bool ok = _store.Approve(req.get_param_value("code"), req.get_param_value("user"));
        // False covers an unknown account as well as a code that is unknown, expired or already
        // answered.
        res.status = ok ? 200 : 404;
        res.set_content(ok ? "Approved: return to the game.\n" : "No such pending code or account.\n",
                        "text/plain; charset=utf-8");
    });
    s.Get("/dev/refuse", [this](const httplib::Request& req, httplib::Response& res) {
        const bool ok = _store.Refuse(req.get_param_value("code"));
        res.status = ok ? 200 : 404;
        res.set_content(ok ? "Refused.\n" : "No such pending code.\n", "text/plain; charset=utf-8");
    });

    if (_options.log) {
        // The path only: queries and bodies carry tokens.
        s.set_logger([log = _options.log](const httplib::Request& req, const httplib::Response& res) {
            log(req.method + " " + req.path + " " + std::to_string(res.status));
        });
    }
}

// Order matters here: data is loaded and routes are registered before the port is bound, and the
// thread starts last, so no request meets a half-built server. Failures after the server is
// created drop it again, which lets Start be called once more.
bool CloudDevServer::Start(int port, std::string& error) {
    if (_server) {
        error = "already started";
        return false;
    }
    if (!_store.Load(error))
        return false;
    _server = std::make_unique<httplib::Server>();
    // Short keep-alive, so stopping does not wait long for idle connections of the game's client.
    _server->set_keep_alive_timeout(1);
    Routes();
    constexpr const char* kHost = "127.0.0.1";
    if (port == 0) {
        // The system picks the port, and binding apart from serving makes the number known before
        // Start returns. baseUrl needs it, and handlers call that per request, so registering them
        // earlier does no harm.
        _port = _server->bind_to_any_port(kHost);
    } else if (_server->bind_to_port(kHost, port)) {
        _port = port;
    } else {
        _port = -1;
    }
    // Catches both ways to fail: -1 set above, and a result from bind_to_any_port that is not a
    // usable port.
    if (_port <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        _server.reset();
        _port = 0;
        return false;
    }
    if (!ServeOnThread(*_server, _thread, error)) {
        _server.reset();
        _port = 0;
        return false;
    }
    return true;
}

// Does nothing when the server is not running, so calling it twice, or from the destructor after
// an explicit stop, is fine.
void CloudDevServer::Stop() {
    if (!_server)
        return;
    {
        // Hanging requests are released before the join; otherwise one could hold up the shutdown
        // for as long as kLongestHang.
        std::lock_guard lock(_faultMutex);
        _stopping = true;
    }
    _faultChanged.notify_all();
    _server->stop();
    if (_thread.joinable())
        _thread.join();
    _server.reset();
    // Cleared only after the thread is joined, so a later Start can hang requests again. Faults
    // that were set stay set across the restart.
    std::lock_guard lock(_faultMutex);
    _stopping = false;
}

}  // namespace devserver
