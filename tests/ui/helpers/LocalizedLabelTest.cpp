/*
 * Follows one label through language changes and checks its text, colour, weight and log lines.
 * The fixture registers terms for three languages, where one term gives the text and the other the
 * name of a material; Localize holds the materials, and FontMaterialSetter reports in the log what
 * became of the switch. Russian names a material that the label lacks, so it serves as the failing
 * case.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "ui/helpers/FontMaterialSetter.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/helpers/Localize.h"

namespace popuptest {
namespace {

using GameLocalization::FontMaterialSetter;
using GameLocalization::Localize;

// A label whose term and material name are translated per language.
class LocalizedLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Localization& l = app.runtime().localization();
        l.AddTerms("en", {{"Shop/Title", "Shop"}, {"Font/Title", "LatinBold"}});
        l.AddTerms("de", {{"Shop/Title", "Laden"}, {"Font/Title", "LatinPlain"}});
        l.AddTerms("ru", {{"Shop/Title", "Магазин"}, {"Font/Title", "Cyrillic"}});  // no such material

        engine::SceneObject& layer = app.scene().CreateObject("Layer");
        layer.AddComponent<engine::UiLayer>();
        engine::SceneObject& label = app.scene().CreateObject("Title", &layer);
        label.AddComponent<engine::UiRect>();
        text = &label.AddComponent<engine::Text>();
        setter = &label.AddComponent<FontMaterialSetter>();
        setter->termName = "Font/Title";
        setter->logDebug = true;
        localize = &label.AddComponent<Localize>();
        localize->term = "Shop/Title";
        // Each entry is found by its name, which must match a Font/Title translation, and carries
        // the colour and bold flag that the tests read back.
        localize->materials = {{"LatinBold", {1, 0.8f, 0.2f, 1}, true},
                               {"LatinPlain", {0.2f, 0.2f, 0.2f, 1}, false}};
        // The fields are filled in before the start because the first test expects the setter's
        // awake line, which is logged only with logDebug on.
        app.Start();
    }

    // Members are built in declaration order, so the capture exists before the runtime and
    // outlives it.
    engine::LogCapture log;
    HeadlessUiScene app;
    engine::Text* text = nullptr;
    FontMaterialSetter* setter = nullptr;
    Localize* localize = nullptr;
};

TEST_F(LocalizedLabelTest, EachLanguageBringsItsTextAndMaterial) {
    EXPECT_TRUE(log.Contains("FMS Title: awake"));
    EXPECT_EQ(text->text(), "Shop");
    EXPECT_TRUE(text->bold());
    EXPECT_EQ(text->color(), (engine::Color{1, 0.8f, 0.2f, 1}));

    // No frame is stepped after this call: the label must have changed by the time SetLanguage
    // returns.
    app.runtime().localization().SetLanguage("de");
    EXPECT_EQ(text->text(), "Laden");
    EXPECT_FALSE(text->bold());
    EXPECT_EQ(text->color(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_TRUE(log.Contains("FMS Title: material updated"));
}

TEST_F(LocalizedLabelTest, AMissingMaterialChangesNothingAndSaysWhy) {
    // Passing through German first gives the label a look unlike its English start, so a kept
    // material can be told from a return to the initial one.
    app.runtime().localization().SetLanguage("de");
    // The switch to German has logged its own "material updated", which would break the last check
    // if it stayed in the capture.
    log.Clear();
    app.runtime().localization().SetLanguage("ru");
    EXPECT_EQ(text->text(), "Магазин");
    EXPECT_FALSE(text->bold());  // the German material stays
    EXPECT_EQ(text->color(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_TRUE(log.Contains("FMS Title: failed: no text material named \"Cyrillic\""));
    EXPECT_FALSE(log.Contains("FMS Title: material updated"));
}

TEST_F(LocalizedLabelTest, NoLinesWithoutLogDebug) {
    setter->logDebug = false;
    log.Clear();
    // One failing and one successful switch, so both kinds of log line get their chance to appear.
    app.runtime().localization().SetLanguage("ru");
    app.runtime().localization().SetLanguage("de");
    for (const std::string& line : log.Texts())
        EXPECT_NE(line.rfind("FMS ", 0), 0u) << line;
}

}  // namespace
}  // namespace popuptest
