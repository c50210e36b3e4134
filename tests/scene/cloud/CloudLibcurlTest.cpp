// A cloud address, given as an option and built into the scene, loads no libcurl: the first request
// does, as everywhere else in the game.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/system/Http.h"
#include "scene/SceneFixture.h"

namespace {

bool LibcurlLoaded() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

// Ends the child process: 0 when `loaded` is what was expected, else names the step.
void Check(bool loaded, bool expected, const char* step) {
    if (loaded != expected) {
        std::fprintf(stderr, "libcurl %s %s\n", loaded ? "loaded by" : "not loaded by", step);
        std::exit(1);
    }
}

class CloudLibcurlTest : public SceneFixture {};

TEST_F(CloudLibcurlTest, TheFirstRequestLoadsLibcurlNotTheCloudAddress) {
    // A process of its own (the threadsafe style starts the test program again), so no other test has
    // loaded libcurl into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string cloud = "http://127.0.0.1:9";
            const engine::AppOptionsResult parsed =
                engine::ParseAppOptions({"--headless", "--cloud-url", cloud});
            Check(LibcurlLoaded(), false, "the option");
            if (!parsed.ok)
                std::exit(2);
            settings.dealAtLaunch = false;
            settings.accounts.facebookAppId.clear();  // no app activation request at the start
            Launch([&](engine::AppOptions& o) { o.cloudUrl = cloud; });
            app().Step(3);
            Check(LibcurlLoaded(), false, "the scene");
            engine::HttpRequest request;
            request.url = cloud + "/";
            engine::HttpHandle handle = app().runtime().http().Send(request, {});
            Check(LibcurlLoaded(), true, "the first request");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
