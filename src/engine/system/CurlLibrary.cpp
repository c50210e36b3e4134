/*
 * Resolves libcurl's functions at run time with dlopen and dlsym into a table of function
 * pointers. OpenCurlLibrary does the work for a given file name and reports through an error text,
 * where an empty text means the table may be used. LoadCurl wraps it for one fixed library name,
 * keeps the single result in static storage and hands out a pointer to it, so its callers share
 * one table.
 */
#include "engine/system/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The name the development package's link would have recorded (libcurl's ABI since 2006).
constexpr const char* kLibrary = "libcurl.so.4";

template <typename Function>
bool Find(void* library, const char* file, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    // Only the first miss writes the text; later misses still return false but leave it as it is.
    if (!out && error.empty())
        error = std::string(file) + " has no " + name;
    return out != nullptr;
}

}  // namespace

CurlOpening OpenCurlLibrary(const char* file) {
    CurlOpening loaded;
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loaded.error = std::string("cannot load ") + file + ": " + (why ? why : "unknown reason");
        return loaded;
    }
    CurlLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    // Needed only to start the library below, so it stays a local and is not part of the table.
    decltype(&::curl_global_init) globalInit = nullptr;
    // Every lookup runs, so the error names the first missing function.
    bool ok = Find(library, file, "curl_global_init", globalInit, e);
    ok &= Find(library, file, "curl_easy_init", f.easy_init, e);
    ok &= Find(library, file, "curl_easy_cleanup", f.easy_cleanup, e);
    ok &= Find(library, file, "curl_easy_setopt", f.easy_setopt, e);
    ok &= Find(library, file, "curl_easy_getinfo", f.easy_getinfo, e);
    ok &= Find(library, file, "curl_easy_strerror", f.easy_strerror, e);
    ok &= Find(library, file, "curl_multi_init", f.multi_init, e);
    ok &= Find(library, file, "curl_multi_cleanup", f.multi_cleanup, e);
    ok &= Find(library, file, "curl_multi_add_handle", f.multi_add_handle, e);
    ok &= Find(library, file, "curl_multi_remove_handle", f.multi_remove_handle, e);
    ok &= Find(library, file, "curl_multi_perform", f.multi_perform, e);
    ok &= Find(library, file, "curl_multi_info_read", f.multi_info_read, e);
    ok &= Find(library, file, "curl_slist_append", f.slist_append, e);
    ok &= Find(library, file, "curl_slist_free_all", f.slist_free_all, e);
    ok &= Find(library, file, "curl_url", f.url, e);
    ok &= Find(library, file, "curl_url_set", f.url_set, e);
    ok &= Find(library, file, "curl_url_get", f.url_get, e);
    ok &= Find(library, file, "curl_url_cleanup", f.url_cleanup, e);
    ok &= Find(library, file, "curl_free", f.free, e);
    // The test of ok comes first because globalInit is null when its own lookup failed.
    if (ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        e = std::string(file) + " would not start (curl_global_init failed)";
    // A library without every function is closed again; one that serves stays open for the whole run,
    // as handles made from it may live until exit.
    if (!e.empty())
        dlclose(library);
    // After a failure the table can still hold pointers into the closed library, so check error
    // before calling through it.
    return loaded;
}

const CurlLibrary* LoadCurl(std::string* error) {
    static std::once_flag once;
    static CurlOpening loaded;
    // A failed opening is kept as well: later calls report the same error and do not try again.
    std::call_once(once, [] {
        loaded = OpenCurlLibrary(kLibrary);
        if (!loaded.error.empty())
            Log::Error("HTTP: " + loaded.error + "; every request fails");
    });
    if (!loaded.error.empty() && error)
        *error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace engine
