/*
 * Gives the analytics tests one way to start the facade with chosen modules and to read back what
 * it logged and what the fake services received. Settings on `fake` that the start should see go
 * before `Launch`; work handed to the main thread afterwards needs another step of `app`.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeAnalyticsServices.h"
#include "engine/core/Log.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsModulesRegistry.h"
#include "support/HeadlessApp.h"

// A headless scene holding only the facade, wired to the fake services; Launch steps the first frame,
// in which the facade starts.
class AnalyticsFixture : public ::testing::Test {
  protected:
    using Analytics = NEB::Services::Analytics;
    using Type = NEB::Services::AnalyticsModule::Type;

    void Launch(std::vector<NEB::Services::AnalyticsModuleData> modules =
                    NEB::Services::AnalyticsModulesRegistry::GetDefaultModulesData()) {
        // Quiet mode does not keep lines from `log`.
        engine::Log::SetQuiet(true);
        engine::GameHooks hooks;
        hooks.buildScene = [this, modules](engine::Runtime& rt) {
            analytics = &rt.scene().CreateObject("Analytics").AddComponent<Analytics>();
            // Filled in while the scene is built, so the values are there when the first frame
            // starts the facade.
            analytics->modulesData = modules;
            analytics->AppsFlyerDevKey = "Ab3dE5fG7hJ9kL2mN4pQ6r";
            analytics->appID_Android = "com.example.game";
            analytics->appID_iOS = "id100200300";
            analytics->services = fake.services();
        };
        app = std::make_unique<testsupport::HeadlessApp>(hooks);
        app->Step();
    }
    // Drops the scene while `fake` still exists, as the facade uses its services.
    void TearDown() override { app.reset(); }

    engine::LogCapture log;
    FakeAnalytics fake;
    std::unique_ptr<testsupport::HeadlessApp> app;
    Analytics* analytics = nullptr;
};
