/*
 * Runs HTTP requests on libcurl's multi interface, driven by polling. Send checks the URL and
 * either starts a Transfer or marks it refused; both kinds go into Core's map. Poll moves the
 * network on, finishes the transfers that ended and runs their completions, so a refusal is never
 * reported from inside Send. The client owns Core and handles hold only weak pointers to it, so a
 * handle that outlives the client does nothing. Nothing here locks, so the client and its handles
 * belong on one thread.
 */
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/system/CurlLibrary.h"
#include "engine/system/Http.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast is needed because std::tolower is undefined for negative values, which bytes above
    // 0x7f become where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Decides from the text without any name lookup. An empty host, or a name that is neither
// localhost nor an address, ends up false.
bool IsLoopbackHost(std::string host) {
    host = Lower(host);
    if (host == "localhost" || host.ends_with(".localhost"))
        return true;
    // inet_pton takes a bare IPv6 address, so "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    unsigned char addr[16];
    if (inet_pton(AF_INET, host.c_str(), addr) == 1)
        return addr[0] == 127;
    if (inet_pton(AF_INET6, host.c_str(), addr) == 1) {
        static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        static const unsigned char kMapped4[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        return std::equal(addr, addr + 16, kLoopback6) ||
               (std::equal(addr, addr + 12, kMapped4) && addr[12] == 127);
    }
    return false;
}

// The host of "scheme://host[:port][/?#...]" read from the text alone, without libcurl; empty where
// only libcurl's own parser could say where the URL leads: user information, escapes, backslashes,
// spaces or control characters before the path, or a port that is not a number.
std::string PlainHost(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return {};
    for (char c : url.substr(0, schemeEnd)) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
    }
    std::string_view authority = url.substr(schemeEnd + 3);
    // Without a path, query or fragment the search gives npos, and substr then keeps the whole
    // rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    for (unsigned char c : authority) {
        if (c <= 0x20 || c >= 0x7f || c == '@' || c == '%' || c == '\\')
            return {};
    }
    std::size_t hostEnd = authority.size();
    // An IPv6 address contains colons itself, so in brackets the port can only start after the
    // ']'.
    if (authority.starts_with('[')) {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos)
            return {};
        ++hostEnd;
    } else {
        // npos is the largest size_t, so without a colon the minimum is the whole authority.
        hostEnd = std::min(authority.find(':'), authority.size());
    }
    const std::string_view port = authority.substr(hostEnd);
    // A colon and one to five digits: "localhost:8080" leaves ":8080", size 5, and passes, while a
    // lone ":" is turned down.
    if (!port.empty() && (port.size() < 2 || port.size() > 6 || port[0] != ':' ||
                          !std::all_of(port.begin() + 1, port.end(),
                                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })))
        return {};
    return std::string(authority.substr(0, hostEnd));
}

struct ParsedUrl {
    std::string scheme;  // lower case
    std::string host;
    bool ok = false;
};

// libcurl's own parser, so the host checked here is the host libcurl connects to.
ParsedUrl ParseUrl(const CurlLibrary& curl, std::string_view url) {
    ParsedUrl parsed;
    CURLU* handle = curl.url();
    if (!handle)
        return parsed;
    // url_set reads a null-terminated string, which a string_view does not promise.
    const std::string text(url);
    if (curl.url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl.url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl.url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            parsed.scheme = Lower(scheme);
            parsed.host = host;
            parsed.ok = true;
        }
        // Strings from url_get belong to the caller. One that was not fetched is still null, which
        // curl_free accepts.
        curl.free(scheme);
        curl.free(host);
    }
    curl.url_cleanup(handle);
    return parsed;
}

}  // namespace

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
    }
    return "GET";
}

// Lowering only the wanted name is enough, since OnHeader stores names in lower case. The view
// points into this response and is valid no longer than its headers are.
std::string_view HttpResponse::Header(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers) {
        if (key == wanted)
            return value;
    }
    return {};
}

bool HttpClient::IsLoopbackUrl(std::string_view url) {
    return IsLoopbackHost(PlainHost(url));
}

namespace {

// One request: its easy handle, what it sends (kept alive while curl reads it) and what came back.
struct Transfer {
    const CurlLibrary* curl = nullptr;  // set once the request is started
    std::uint64_t id = 0;
    HttpRequest request;
    HttpClient::Completion done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    bool inMulti = false;
    bool finished = false;  // response complete (or refused); waiting for its completion to run
    bool tooLarge = false;
    // libcurl writes here through a raw pointer during the transfer, so a started Transfer must
    // not move in memory; the map holds it by unique_ptr for that reason.
    char errorText[CURL_ERROR_SIZE] = {};

    // A request refused before Start has no curl and owns nothing to free. Otherwise the handle
    // must already be out of the multi handle, which Cancel, Finish and ~Core see to. The header
    // list goes last because the easy handle refers to it.
    ~Transfer() {
        if (!curl)
            return;
        if (easy)
            curl->easy_cleanup(easy);
        curl->slist_free_all(headerList);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // A body of exactly the limit is accepted. With a limit of 10 and 8 bytes held, 3 more
        // make 11 and stop the transfer before they are stored.
        if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // libcurl does not null-terminate header data, so the length has to go along with it.
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx): only the final one counts.
            t->response.headers.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // Splits at the first colon only, so a value such as a URL keeps its own. The blank
            // line that ends the headers has no colon and is skipped.
            t->response.headers.emplace_back(Lower(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
        // Any other count would make libcurl abort the transfer.
        return bytes;
    }
};

}  // namespace

struct HttpClient::Core : detail::HttpCore {
    // Opened with the first request that goes out, so a run without requests never loads libcurl.
    HttpClient::CurlOpener openCurl = nullptr;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;  // by id, so in sending order
    std::uint64_t nextId = 0;

    ~Core() override {
        // Easy handles must leave the multi handle before they are cleaned up, and the multi
        // handle is cleaned up after them all.
        for (auto& [id, t] : transfers) {
            if (t->inMulti)
                curl->multi_remove_handle(multi, t->easy);
        }
        transfers.clear();
        if (multi)
            curl->multi_cleanup(multi);
    }

    // The library and the multi handle, made on the first request; false with `error` set when
    // libcurl cannot be loaded.
    bool Ready(std::string& error) {
        // A multi handle is made only through curl, so having one means both are ready.
        if (multi)
            return true;
        // After a failed opening curl stays null, so the next request calls the opener again.
        if (!curl)
            curl = openCurl(&error);
        if (!curl)
            return false;
        multi = curl->multi_init();
        if (!multi)
            error = "could not start the HTTP client";
        return multi != nullptr;
    }

    // An id that has completed or was cancelled before is no longer in the map, and the call does
    // nothing. Erasing the Transfer destroys its completion with it, so it cannot run later.
    void Cancel(std::uint64_t id) override {
        auto it = transfers.find(id);
        if (it == transfers.end())
            return;
        if (it->second->inMulti)
            curl->multi_remove_handle(multi, it->second->easy);
        transfers.erase(it);
    }
    bool IsPending(std::uint64_t id) const override { return transfers.contains(id); }

    // The transfer never reaches the network: status stays 0, and the next Poll finds it finished
    // and hands the error to its completion.
    static void Refuse(Transfer& t, std::string error) {
        t.response.error = std::move(error);
        t.finished = true;
    }

    // Hands libcurl pointers into t (URL, body, buffers, callbacks' data), so t must stay alive
    // and in place until its easy handle is gone. On false, whatever was made so far is left to
    // ~Transfer.
    bool Start(Transfer& t) {
        t.curl = curl;
        CURL* easy = curl->easy_init();
        if (!easy)
            return false;
        t.easy = easy;
        const HttpRequest& r = t.request;
        curl->easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl->easy_setopt(easy, CURLOPT_PRIVATE, &t);
        // Keeps libcurl from using signals, which would act on the whole process.
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // At least 1 ms, because libcurl takes 0 as no limit: 0.0002 seconds would be 0.2 and cut
        // to 0.
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                          static_cast<long>(std::max(1.0, r.timeoutSeconds * 1000.0)));
        curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl->easy_setopt(easy, CURLOPT_USERAGENT, "solitaire");
        curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl->easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        for (const auto& [name, value] : r.headers)
            t.headerList = curl->slist_append(t.headerList, (name + ": " + value).c_str());
        // No "Expect: 100-continue" round trip before large bodies.
        t.headerList = curl->slist_append(t.headerList, "Expect:");
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
        if (r.method == HttpMethod::Get) {
            curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            // libcurl does not copy this data; it reads it from t.request. The explicit size below
            // lets a body contain zero bytes.
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // POSTFIELDS already makes the request a POST; for Put and Patch only the method word
            // is replaced, and the body goes out the same way.
            if (r.method != HttpMethod::Post)
                curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, HttpMethodName(r.method));
        }
        if (curl->multi_add_handle(multi, easy) != CURLM_OK)
            return false;
        t.inMulti = true;
        return true;
    }

    // Turns libcurl's result into the response and leaves the completion to Poll. An HTTP error
    // such as 404 is still CURLE_OK here: it keeps its status and body, with error empty.
    void Finish(Transfer& t, CURLcode result) {
        curl->multi_remove_handle(multi, t.easy);
        t.inMulti = false;
        t.finished = true;
        if (result == CURLE_OK) {
            long status = 0;
            curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.status = static_cast<int>(status);
            return;
        }
        // A broken exchange reports no status and no partial body, so no caller mistakes it for data.
        t.response.status = 0;
        t.response.body.clear();
        t.response.headers.clear();
        // Tested first because libcurl itself knows only that the write callback stopped it.
        if (t.tooLarge)
            t.response.error =
                "response larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
        else
            t.response.error = t.errorText[0] ? t.errorText : curl->easy_strerror(result);
    }

    void Poll() {
        if (transfers.empty())
            return;
        int running = 0;
        int left = 0;
        // multi is null when libcurl could not be opened; the map then holds only refused
        // requests, which still get their completions below.
        if (multi)
            curl->multi_perform(multi, &running);
        while (CURLMsg* msg = multi ? curl->multi_info_read(multi, &left) : nullptr) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Removing the handle in Finish invalidates msg, so the result is passed by value and
            // msg is not read afterwards.
            Transfer* t = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t)
                Finish(*t, msg->data.result);
        }
        // Ids are gathered first because completions may change the map during the loop. A request
        // sent and refused inside a completion is not in this list and waits for the next Poll.
        std::vector<std::uint64_t> ready;
        for (const auto& [id, t] : transfers) {
            if (t->finished)
                ready.push_back(id);
        }
        // A completion may send, or cancel a request whose completion is also due now: look each up
        // again, so a cancelled one is skipped.
        for (std::uint64_t id : ready) {
            auto it = transfers.find(id);
            if (it == transfers.end())
                continue;
            // Taken out of the map before the call, so pending() is already false inside the
            // completion, and cancelling its own handle there finds nothing. The response stays
            // alive until the completion returns.
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers.erase(it);
            if (t->done)
                t->done(t->response);
        }
    }
};

HttpHandle& HttpHandle::operator=(HttpHandle&& o) noexcept {
    // Moving a handle onto itself must not cancel its request.
    if (this != &o) {
        Cancel();
        _core = std::move(o._core);
        _id = std::exchange(o._id, 0);
    }
    return *this;
}

// Clearing the id and the pointer makes a second call, or the destructor after it, do nothing.
void HttpHandle::Cancel() {
    if (_id != 0) {
        if (auto core = _core.lock())
            core->Cancel(_id);
    }
    _id = 0;
    _core.reset();
}

bool HttpHandle::pending() const {
    if (_id == 0)
        return false;
    auto core = _core.lock();
    return core && core->IsPending(_id);
}

HttpClient::HttpClient() : HttpClient(&LoadCurl) {}

HttpClient::HttpClient(CurlOpener openCurl) : _core(std::make_shared<Core>()) {
    _core->openCurl = openCurl;
}

HttpClient::~HttpClient() = default;

HttpHandle HttpClient::Send(HttpRequest request, Completion done) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    // Ids start at 1, which leaves 0 to mark a handle without a request.
    t.id = ++_core->nextId;
    t.request = std::move(request);
    t.done = std::move(done);

    std::string notReady;
    const bool ready = _core->Ready(notReady);
    // Parsing needs the library, so without it the URL stays unparsed and the first branch below
    // gives the loading error.
    const ParsedUrl url = ready ? ParseUrl(*_core->curl, t.request.url) : ParsedUrl{};
    const bool loopback = url.ok && IsLoopbackHost(url.host);
    if (!ready) {
        Core::Refuse(t, notReady);
    } else if (!url.ok || (url.scheme != "http" && url.scheme != "https")) {
        Core::Refuse(t, "not an http or https URL");
    } else if (url.scheme == "http" && !loopback) {
        Core::Refuse(t, "plain http is refused for " + url.host + " (only loopback hosts may use it)");
    } else if (_offline && !loopback) {
        Core::Refuse(t, "offline");
    } else if (!_core->Start(t)) {
        Core::Refuse(t, "could not start the request");
    }
    if (t.finished)
        Log::Warning(std::string("HTTP: ") + HttpMethodName(t.request.method) +
                     " refused: " + t.response.error);
    const std::uint64_t id = t.id;
    // Refused requests are stored too, so that Poll delivers them like the rest.
    _core->transfers.emplace(id, std::move(transfer));
    return HttpHandle(std::weak_ptr<detail::HttpCore>(_core), id);
}

void HttpClient::Poll() {
    _core->Poll();
}

std::size_t HttpClient::pendingCount() const {
    // Includes finished and refused requests whose completions have not run yet.
    return _core->transfers.size();
}

}  // namespace engine
