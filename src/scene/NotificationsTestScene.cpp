/*
 * Builds a screen for trying notifications by hand, with one button per template and a live list
 * of what is pending. Build adds a short test template to the game's settings, has
 * BuildNotifications make the manager, and hands that manager to the Demo component and to
 * PendingList. A button press goes to Demo with the template's id, and PendingList shows the
 * outcome from the manager's own data. The state function finds the manager again by its object's
 * name.
 */
#include "scene/NotificationsTestScene.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scene/MenuWidgets.h"
#include "scene/NotificationsSetup.h"
#include "scene/PopupViews.h"
#include "services/notifications/Demo.h"
#include "services/notifications/NotificationsManager.h"

namespace {

using namespace NEB::Services;

// Has to differ from kComeBackId (1) and kDailyId (2), because the id alone tells Demo which
// template a button means.
constexpr int kTestId = 3;

// Writes the manager's state and pending list into a label every frame.
class PendingList : public engine::Component {
  public:
    NotificationsManager* manager = nullptr;
    engine::Text* label = nullptr;
    // The text is put together anew each frame, but the label is set only when it differs, so an
    // unchanged list causes no text update.
    void OnUpdate() override {
        std::string text = std::string("adapter: ") + manager->AdapterName() +
                           (manager->InForeground ? ", in the foreground" : ", in the background") + "\n" +
                           "now " + manager->Now().ToString() + "\npending:";
        for (const auto& n : manager->PendingNotifications) {
            // A notification without an id is listed as 0, and one without a delivery time as "-".
            text += "\n" + std::to_string(n->Id.value_or(0)) + "  " + n->Title + "  " +
                    (n->DeliveryTime ? n->DeliveryTime->ToString() : std::string("-")) +
                    (n->Scheduled() ? "  scheduled" : "");
        }
        if (text != label->text())
            label->SetText(text);
    }
};

void Build(engine::Runtime& rt) {
    engine::Scene& scene = rt.scene();
    NotificationsSceneSettings settings = MakeNotificationsSettings();
    // Title and body are plain text here, not term keys, though they pass through the same
    // translation step. The delay 0, 0, 0, 5 is five seconds.
    settings.templates.push_back(Internal::NotificationData(
        Internal::TriggerType::Manual, kTestId, "test", "Test notification",
        "Sent from the notifications test screen.", Internal::DeliveryType::TimeSpan, 0, 0, 0, 5));
    // No game controller or progress manager is passed, so no deal or win sends or cancels
    // anything on this screen.
    const NotificationsObjects n = BuildNotifications(rt, settings);
    // A static flag: it applies to the whole process, not just to this manager.
    NotificationsManager::IsDebug = true;

    engine::SceneObject& canvas = scene.CreateObject("NotificationsTest");
    MenuWidgets::AddLayer(canvas, 0, 0, {1080, 1920}, 0.5f);
    canvas.AddComponent<engine::UiRect>();
    canvas.AddComponent<engine::Image>().SetColor({0.12f, 0.2f, 0.3f, 1});
    auto& demo = canvas.AddComponent<Demo::Demo>();
    demo.notificationsManager = n.manager;

    const struct {
        const char* label;
        int id;
    } buttons[] = {{"Come back (id 1, in 4 h)", NotificationsSceneSettings::kComeBackId},
                   {"Daily (id 2, tomorrow)", NotificationsSceneSettings::kDailyId},
                   {"Test (id 3, in 5 s)", kTestId}};
    // The centres run down from the top edge at -160, -330 and -500. Buttons 130 high at a step of
    // 170 leave gaps of 40. After the loop y is -670, which also fixes the top of the list below.
    float y = -160;
    for (const auto& b : buttons) {
        engine::Button& button = PopupViews::BuildButton(scene, canvas, b.label, PopupViews::kNeutralColor,
                                                         {820, 130}, {0.5f, 1}, {0, y});
        // Copied so that the handler, which runs long after this loop, does not refer to the local
        // array.
        const int id = b.id;
        // The subscription lives as long as the scene's event does (both belong to this screen).
        button.onClick.Subscribe([&demo, id] { demo.OnButton_TestNotification(id); });
        y -= 170;
    }
    engine::UiRect& listRect = MenuWidgets::AddRect(scene, canvas, "NotificationsTest/Pending");
    listRect.SetAnchors({0, 0}, {1, 1});
    // Fills the rest of the screen from 690 below the top (y - 20), with margins of 60 on the
    // other sides, so another button moves the list down by itself.
    listRect.SetOffsets({60, 60}, {-60, y - 20});
    auto& list = listRect.object().AddComponent<PendingList>();
    list.manager = n.manager;
    list.label = &MenuWidgets::AddLabel(listRect.object(), "", 34, false, engine::Color::White(),
                                        engine::TextAlign::TopLeft);
}

}  // namespace

engine::GameHooks::ExtraScene NotificationsTestScene() {
    engine::GameHooks::ExtraScene extra;
    extra.build = Build;
    extra.stateJson = [](engine::Runtime& rt) -> nlohmann::json {
        // The name must match the object BuildNotifications creates. If it is not found, the
        // manager stays null and the state is JSON null. The desktop pointer is left unset because
        // NotificationsState does not read it.
        const engine::SceneObject* o = rt.scene().Find("NotificationsManager");
        NotificationsObjects objects;
        objects.manager = o ? o->GetComponent<NotificationsManager>() : nullptr;
        return NotificationsState(objects);
    };
    return extra;
}
