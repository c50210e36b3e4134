/*
 * Wraps blocking httplib calls as requests that can be polled. Get starts the fetch on its own
 * thread and returns a Request around the future; the first accessor to find it ready moves the
 * result into a cache that later calls read. A wrong scheme, a network error and a status outside
 * 200 to 299 all end as a failed result with a message.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "tools/moregames/CatalogueHttp.h"

// A plain-HTTP GET client for loopback test servers, each request on a thread of its own.
class LoopbackHttpClient final : public NEB::Tools::MoreGames::IHttpGetClient {
  public:
    struct Result {
        bool failed = false;
        std::string error;
        std::string body;
    };
    class Request final : public NEB::Tools::MoreGames::IHttpGetRequest {
      public:
        explicit Request(std::future<Result> f) : _future(std::move(f)) {}
        bool isDone() const override { return Ready() && !Get().failed; }
        bool failed() const override { return Ready() && Get().failed; }
        std::string error() const override { return Ready() ? Get().error : std::string(); }
        // Unlike the other accessors, this one blocks until the fetch has ended.
        const std::string& body() const override { return Get().body; }

      private:
        bool Ready() const {
            // The cache is tested first because a future is no longer valid after get(), and
            // waiting on it then is undefined.
            return _result || _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
        const Result& Get() const {
            if (!_result) {
                _future.wait();
                _result = _future.get();
            }
            return *_result;
        }
        // Mutable because the const accessors fill the cache; no lock guards it.
        mutable std::future<Result> _future;
        mutable std::optional<Result> _result;
    };

    int requests = 0;

    std::unique_ptr<NEB::Tools::MoreGames::IHttpGetRequest> Get(const std::string& url,
                                                                double timeout) override {
        ++requests;
        return std::make_unique<Request>(std::async(std::launch::async, [url, timeout] {
            Result r;
            const std::string prefix = "http://";
            const std::size_t slash = url.find('/', prefix.size());
            if (!url.starts_with(prefix)) {
                return Result{true, "not a plain http address", {}};
            }
            httplib::Client client(url.substr(0, slash));
            const auto seconds = static_cast<time_t>(timeout);
            client.set_connection_timeout(seconds, 0);
            client.set_read_timeout(seconds, 0);
            auto res = client.Get(slash == std::string::npos ? "/" : url.substr(slash));
            if (!res)
                return Result{true, "network error: " + httplib::to_string(res.error()), {}};
            if (res->status < 200 || res->status >= 300)
                return Result{true, "HTTP " + std::to_string(res->status), {}};
            r.body = res->body;
            return r;
        }));
    }
};
