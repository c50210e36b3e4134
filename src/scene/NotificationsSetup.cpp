/*
 * Sets up local notifications for a scene: a manager with translated templates, a clock and a data
 * path, hooked to the game's start and win events. MakeNotificationsSettings supplies the channel
 * and templates with term keys, and BuildNotifications works on copies of them, so the settings
 * can be used again. A desktop adapter is attached only when the run options ask for it, and it
 * shares the manager's clock. NotificationsState reads the manager's pending list back as JSON.
 */
#include "scene/NotificationsSetup.h"

#include "art/GamePictures.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageCodec.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Localization.h"
#include "sdk/notifications/DesktopNotifier.h"
#include "services/notifications/DesktopNotifyPlatform.h"
#include "services/notifications/NotificationsManager.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"

namespace {

using NEB::Services::NotificationsManager;
using namespace NEB::Services::Internal;

constexpr const char* kIconFile = "notification-icon.png";

// Sends the come-back reminder as a deal starts and takes it back when the game is won.
class NotificationTriggers : public engine::Component {
  public:
    // Sits on the manager's own object, so the handlers, which hold a reference to the manager,
    // are released along with it.
    engine::SubscriptionSet subscriptions;
};

// The game's icon for the desktop's notifications, drawn once into the data folder.
std::string WriteIcon(const std::string& dataDir) {
    const art::Image picture = art::GameArtwork(0, 128, 128, "");
    engine::RgbaImage image{picture.width, picture.height, picture.rgba};
    std::vector<std::uint8_t> png;
    std::string error;
    const std::filesystem::path path = std::filesystem::path(dataDir) / kIconFile;
    // WriteFileAtomically returns an error text, so a non-empty result means failure. If the
    // encoding fails nothing is written. Both failures give an empty path instead of stopping the
    // setup.
    if (!engine::EncodeImage(image, engine::ImageFileFormat::Png, png, error) ||
        !engine::WriteFileAtomically(path,
                                     std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))
             .empty())
        return {};
    return path.string();
}

// Returns null before creating any object when no notifier can be made; the reason is logged.
// Otherwise the adapter belongs to its scene object, and the returned pointer is only borrowed.
DesktopNotifyPlatform* MakeDesktopAdapter(engine::Runtime& rt, const LocalClock& clock) {
    std::string whyNot;
    std::unique_ptr<sdk::IDesktopNotifier> notifier = sdk::MakeDbusNotifier("Solitaire", whyNot);
    if (!notifier) {
        engine::Log::Warning("[Notifications] no desktop notifications (" + whyNot +
                             "): the game runs without them");
        return nullptr;
    }
    auto& adapter = rt.scene().CreateObject("DesktopNotifications").AddComponent<DesktopNotifyPlatform>();
    adapter.notifier = std::move(notifier);
    adapter.clock = clock;
    adapter.iconPath = WriteIcon(rt.dataDir());
    return &adapter;
}

}  // namespace

NotificationsSceneSettings MakeNotificationsSettings() {
    NotificationsSceneSettings s;
    s.channels = {NotificationChannel(NotificationChannel::DEFAULT_ID, "Solitaire", "Reminders of the game")};
    // For a TimeSpan the last four numbers are days, hours, minutes and seconds of delay: 0, 4, 0,
    // 0 is four hours after sending.
    NotificationData comeBack(TriggerType::Manual, NotificationsSceneSettings::kComeBackId, "come_back",
                              "Notifications/ComeBackTitle", "Notifications/ComeBackBody",
                              DeliveryType::TimeSpan, 0, 4, 0, 0);
    comeBack.Name = "Come back";
    // For a SpecificTime they are a day offset and a time of day: 1, 18, 0, 0 is tomorrow at
    // 18:00.
    NotificationData daily(TriggerType::Automatic, NotificationsSceneSettings::kDailyId, "daily",
                           "Notifications/DailyTitle", "Notifications/DailyBody", DeliveryType::SpecificTime,
                           1, 18, 0, 0);
    daily.Name = "Daily deal";
    s.templates = {comeBack, daily};
    return s;
}

NotificationsObjects BuildNotifications(engine::Runtime& rt, const NotificationsSceneSettings& settings,
                                        GameController* gameController, ProgressManager* progress) {
    NotificationsObjects out;
    engine::SceneObject& object = rt.scene().CreateObject("NotificationsManager");
    NotificationsManager& manager = object.AddComponent<NotificationsManager>();
    out.manager = &manager;
    manager.channels = settings.channels;
    // Takes each template by value, since the translated text overwrites the term keys in Title
    // and Body. The translation happens once, here, so a language change later in the run does not
    // reach these templates.
    for (NotificationData data : settings.templates) {
        data.Title = NotificationData::EncodeEmoji(rt.localization().Translate(data.Title));
        data.Body = NotificationData::EncodeEmoji(rt.localization().Translate(data.Body));
        manager.samplesNotifications.push_back(std::move(data));
    }
    manager.persistentDataPath = rt.dataDir();
    // The local time at launch, moved on with the run's real time (simulated time when headless).
    const LocalDateTime launched = SystemLocalNow();
    engine::Scene* scene = &rt.scene();
    // The system clock is read once, at launch; after that only the scene's time counts. Launched
    // at 09:00:00, the clock says 09:01:30 after 90 seconds. The scene is captured as a pointer
    // and has to outlive the manager and the adapter, which both keep this function.
    manager.clock = [launched, scene] { return launched.AddSeconds(scene->time().realtimeSinceStartup()); };

    if (rt.options().notifications == "desktop") {
        out.desktop = MakeDesktopAdapter(rt, manager.clock);
        // May assign null when the adapter could not be made, which leaves the manager without
        // one.
        manager._core = out.desktop;
    }

    // Either source may be null, and its trigger is then left out. Both handlers use the same id,
    // so a win cancels the reminder that the start of the deal sent.
    auto& triggers = object.AddComponent<NotificationTriggers>();
    if (gameController) {
        triggers.subscriptions += gameController->OnGameStarted.SubscribeScoped(
            [&manager] { manager.SendNotification(NotificationsSceneSettings::kComeBackId); });
    }
    if (progress) {
        triggers.subscriptions += progress->OnGameWon.SubscribeScoped(
            [&manager] { manager.CancelNotification(NotificationsSceneSettings::kComeBackId); });
    }
    return out;
}

nlohmann::json NotificationsState(const NotificationsObjects& objects) {
    const NotificationsManager* m = objects.manager;
    // Gives JSON null when there is no manager.
    if (!m)
        return {};
    nlohmann::json pending = nlohmann::json::array();
    for (const NotificationRef& n : m->PendingNotifications) {
        // The id, delivery time and badge are optional; a missing one is written as null, so every
        // entry has the same keys.
        pending.push_back(
            {{"id", n->Id ? nlohmann::json(*n->Id) : nlohmann::json(nullptr)},
             {"title", n->Title},
             {"deliveryTime", n->DeliveryTime ? nlohmann::json(n->DeliveryTime->ToString()) : nullptr},
             {"scheduled", n->Scheduled()},
             {"badge", n->BadgeNumber ? nlohmann::json(*n->BadgeNumber) : nlohmann::json(nullptr)}});
    }
    return {{"notifications",
             {{"initialized", m->Initialized}, {"adapter", m->AdapterName()}, {"pending", pending}}}};
}
