#pragma once

// Only libcurl's types and constants: the library itself is opened at run time (LoadCurl).
#include <curl/curl.h>

#include <string>

// libcurl is opened with dlopen the first time the program makes a request, not at start-up: it pulls
// in some two dozen libraries (TLS, Kerberos, LDAP, SSH, ...) that a game without a network service in
// use never needs, and each costs start-up time and memory.
namespace engine {

// The libcurl functions the HTTP client calls, found in the loaded library.
struct CurlLibrary {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
};

// Opens `file` as libcurl and starts it (curl_global_init): its functions, or why it cannot serve (not
// found, or not a libcurl with every function above). The library stays open for the run.
struct CurlOpening {
    CurlLibrary functions{};
    std::string error;  // empty when it serves
};
CurlOpening OpenCurlLibrary(const char* file);

// libcurl.so.4, opened and started on the first call; null when it cannot be, with
// the reason in `error` (also logged once). Later calls answer at once. Call it from one thread (the
// HTTP client's, the main thread).
const CurlLibrary* LoadCurl(std::string* error = nullptr);

}  // namespace engine
