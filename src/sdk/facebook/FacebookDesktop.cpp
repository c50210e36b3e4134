/*
 * Runs a Facebook login through the device flow over HTTP and uses the resulting token for Graph
 * queries. LogInWithReadPermissions asks for a code, CodeReceived shows it and starts a timed
 * wait, then Poll and StatusReceived take turns until an approval, a failure, an expiry or a
 * cancel. Those endings all go through EndLogin. A non-empty _onLogin marks a login as running.
 * Init must find an HTTP client, a Graph URL and an app id first; until then logins and queries
 * are refused and activation is skipped.
 */
#include "sdk/facebook/FacebookDesktop.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/Http.h"
#include "sdk/facebook/DeviceLoginDialog.h"

namespace sdk {
namespace {

using nlohmann::json;

// The device login's answers while it waits (Graph API error subcodes).
constexpr int kAuthorizationPending = 1349174;
constexpr int kSlowDown = 1349172;
constexpr int kCodeExpired = 1349152;

// Returns 0 when there is no integer subcode, which matches none of the constants above. The
// contains tests must precede the lookups, because operator[] on a const json requires the key to
// exist.
int Subcode(const json& doc) {
    if (!doc.is_object() || !doc.contains("error") || !doc["error"].is_object())
        return 0;
    const json& error = doc["error"];
    return error.contains("error_subcode") && error["error_subcode"].is_number_integer()
               ? error["error_subcode"].get<int>()
               : 0;
}

// A missing key, a value that is not a string and a body that failed to parse all give an empty
// string, so callers test only for that.
std::string Text(const json& doc, const char* key) {
    auto it = doc.is_object() ? doc.find(key) : doc.end();
    return doc.is_object() && it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void FacebookDesktop::OnCreate() {
    if (dialog) {
        // A cancel is reported with an empty text and true, whereas failures carry a text and
        // false. Without a running login there is nobody to tell.
        _cancel = dialog->OnCancel.SubscribeScoped([this] {
            if (_onLogin)
                EndLogin({"", true});
        });
    }
}

// The login request is cancelled because its callback captures this. A login still running is
// dropped without an answer.
void FacebookDesktop::OnDestroy() {
    _cancel = {};
    _loginRequest.Cancel();
    _requests.CancelAll();
    _onLogin = nullptr;
}

void FacebookDesktop::Init(std::function<void()> onInitComplete) {
    // The completion callback below runs within this call even when this is false, so it does not
    // signal success.
    _initialized = http && !config.graphUrl.empty() && !config.appId.empty();
    if (onInitComplete)
        onInitComplete();
}

engine::HttpRequest FacebookDesktop::Post(const std::string& path, std::string form) const {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = config.graphUrl + path;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = std::move(form);
    request.timeoutSeconds = config.timeoutSeconds;
    return request;
}

void FacebookDesktop::ActivateApp() {
    if (!_initialized)
        return;
    const std::string events = R"([{"_eventName":"fb_mobile_activate_app"}])";
    engine::HttpRequest request = Post("/" + rest::Encode(config.appId) + "/activities",
                                       rest::Form({{"event", "CUSTOM_APP_EVENTS"},
                                                   {"custom_events", events},
                                                   {"advertiser_tracking_enabled", "0"},
                                                   {"application_tracking_enabled", "0"},
                                                   {"access_token", AppToken()}}));
    // A failed activation is only logged; neither the caller nor a later step learns of it.
    _requests.Keep(http->Send(std::move(request), [](const engine::HttpResponse& r) {
        if (const std::string failure = rest::FailureOf(r); !failure.empty())
            engine::Log::Warning("Facebook: app activation failed: " + failure);
    }));
}

void FacebookDesktop::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void(const LoginResult&)> onResult) {
    // Both refusals answer inside this call and leave a running login untouched; an accepted login
    // answers later, through EndLogin.
    if (!_initialized) {
        onResult({"the Facebook platform is not initialised", false});
        return;
    }
    if (_onLogin) {
        onResult({"a login is already running", false});
        return;
    }
    _onLogin = std::move(onResult);
    std::string scope;
    // Joins the names with commas: "email" and "public_profile" give "email,public_profile", and
    // no permissions give an empty scope.
    for (const std::string& permission : permissions)
        scope += (scope.empty() ? "" : ",") + permission;
    _loginRequest =
        http->Send(Post("/v2.6/device/login", rest::Form({{"access_token", AppToken()}, {"scope", scope}})),
                   [this](const engine::HttpResponse& r) { CodeReceived(r); });
}

void FacebookDesktop::CodeReceived(const engine::HttpResponse& response) {
    std::string failure = rest::FailureOf(response);
    // Parsing runs without exceptions, so a malformed body yields a value in which the lookups
    // below find nothing, and the login ends with the "no code" text. After a failed request the
    // body is not parsed and the original failure is kept.
    const json doc = failure.empty() ? json::parse(response.body, nullptr, false) : json();
    _deviceCode = Text(doc, "code");
    const std::string userCode = Text(doc, "user_code");
    const std::string address = Text(doc, "verification_uri");
    if (failure.empty() && (_deviceCode.empty() || userCode.empty() || address.empty()))
        failure = "the device login answer has no code";
    if (!failure.empty()) {
        EndLogin({failure, false});
        return;
    }
    // The lookups from here on can rely on doc being an object, since three strings were found in
    // it. A missing or non-numeric interval falls back to 5 seconds, and a missing lifetime to
    // 420.
    _interval = doc.contains("interval") && doc["interval"].is_number() ? doc["interval"].get<double>() : 5;
    const double expiresIn =
        doc.contains("expires_in") && doc["expires_in"].is_number() ? doc["expires_in"].get<double>() : 420;
    // Multiplying before the cast keeps fractions of a second: 1.5 becomes 1500 milliseconds.
    _codeExpires = Clock::now() + std::chrono::milliseconds(static_cast<long>(expiresIn * 1000));
    if (dialog)
        dialog->Show(address, userCode);
    StopRoutine(_poll);
    _poll = StartRoutine(PollLater(_interval));
}

engine::Routine FacebookDesktop::PollLater(double seconds) {
    co_await engine::WaitRealSeconds{static_cast<float>(seconds)};
    // The handle is cleared before Poll, because Poll can reach EndLogin, which would otherwise
    // stop the routine that is still executing.
    _poll = {};
    Poll();
}

void FacebookDesktop::Poll() {
    if (!_onLogin)
        return;
    // The deadline is tested before each status request, so the login ends here even if the server
    // never reports the code as expired.
    if (Clock::now() >= _codeExpires) {
        EndLogin({"the login code expired", false});
        return;
    }
    _loginRequest = http->Send(
        Post("/v2.6/device/login_status", rest::Form({{"access_token", AppToken()}, {"code", _deviceCode}})),
        [this](const engine::HttpResponse& r) { StatusReceived(r); });
}

void FacebookDesktop::StatusReceived(const engine::HttpResponse& response) {
    // Parsed before the outcome is known, because "still pending" and "slow down" arrive as error
    // responses whose body holds the subcode.
    const json doc = json::parse(response.body, nullptr, false);
    if (response.ok()) {
        const std::string token = Text(doc, "access_token");
        if (token.empty()) {
            EndLogin({"the login answer has no access token", false});
            return;
        }
        // Stored before EndLogin, so the result callback can already use CurrentAccessToken and
        // API.
        _accessToken = token;
        EndLogin({});
        return;
    }
    // When response.error is set the body is not consulted; the 0 falls through to the last line,
    // which reports FailureOf's text.
    const int subcode = response.error.empty() ? Subcode(doc) : 0;
    if (subcode == kAuthorizationPending || subcode == kSlowDown) {
        // The longer wait lasts for the rest of this login: two such answers take an interval of 5
        // seconds to 10 and then 15. The next CodeReceived sets it afresh.
        if (subcode == kSlowDown)
            _interval += 5;
        _poll = StartRoutine(PollLater(_interval));
        return;
    }
    EndLogin({subcode == kCodeExpired ? "the login code expired" : rest::FailureOf(response), false});
}

void FacebookDesktop::EndLogin(LoginResult result) {
    StopRoutine(_poll);
    _poll = {};
    _loginRequest.Cancel();
    _deviceCode.clear();
    if (dialog && dialog->isShown())
        dialog->Hide();
    // The callback is moved out and the member cleared before the call, so the callback may start
    // another login at once. The explicit nullptr is needed because a moved-from std::function is
    // not guaranteed to be empty.
    auto done = std::move(_onLogin);
    _onLogin = nullptr;
    if (done)
        done(result);
}

std::optional<std::string> FacebookDesktop::CurrentAccessToken() const {
    if (_accessToken.empty())
        return std::nullopt;
    return _accessToken;
}

// The query is appended to the Graph URL unchanged, so it must bring its own leading slash and
// encoding. The user's token goes into the header, while the login requests send AppToken() in
// their form.
void FacebookDesktop::API(const std::string& query, std::function<void(const GraphResult&)> onResult) {
    if (!_initialized || _accessToken.empty()) {
        onResult({"not logged in to Facebook", {}});
        return;
    }
    engine::HttpRequest request;
    request.url = config.graphUrl + query;
    request.headers = {{"Authorization", "Bearer " + _accessToken}};
    request.timeoutSeconds = config.timeoutSeconds;
    // The body is passed on only for an ok response; otherwise it is empty and the first field
    // gives the reason.
    _requests.Keep(
        http->Send(std::move(request), [onResult = std::move(onResult)](const engine::HttpResponse& r) {
            onResult({rest::FailureOf(r), r.ok() ? r.body : std::string()});
        }));
}

}  // namespace sdk
