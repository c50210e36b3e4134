/*
 * Shows desktop notifications through libnotify and collects the clicks on them.
 * MakeLibnotifyNotifier checks for a session bus and starts libnotify before it builds the
 * notifier, whose destructor stops libnotify again. Show files each notification under its key,
 * OnAction queues the key of a clicked one, and Poll runs GLib's main context so that OnAction
 * gets called, then hands over the queue.
 */
#include <libnotify/notify.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/notifications/DesktopNotifier.h"

namespace sdk {
namespace {

// Each shown notification is a NotifyNotification kept until it is closed or replaced; its "default"
// action (a click on the body) is reported through Poll, which runs GLib's pending work so the
// service's signals arrive on the main thread.
class LibnotifyNotifier final : public IDesktopNotifier {
  public:
    ~LibnotifyNotifier() override {
        // The references are dropped while libnotify is still initialised.
        for (auto& [key, n] : _shown)
            g_object_unref(n);
        if (notify_is_initted())
            notify_uninit();
    }

    bool Show(std::int32_t key, const std::string& title, const std::string& body,
              const std::string& iconPath) override {
        // Releases the notification held under this key, because the assignment to _shown below
        // would overwrite its pointer and leak it. If showing then fails, the key has no entry.
        Forget(key);
        NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(),
                                                        iconPath.empty() ? nullptr : iconPath.c_str());
        notify_notification_add_action(n, "default", "Open", &LibnotifyNotifier::OnAction, this, nullptr);
        // OnAction receives the notification but not its key, so the key travels as object data,
        // packed into the pointer itself. Key 0 becomes a null pointer and reads back as 0.
        g_object_set_data(G_OBJECT(n), "key", GINT_TO_POINTER(key));
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            engine::Log::Warning(std::string("[Notifications] the desktop did not show notification ") +
                                 std::to_string(key) + ": " + (error ? error->message : "unknown error"));
            if (error)
                g_error_free(error);
            g_object_unref(n);
            return false;
        }
        _shown[key] = n;
        return true;
    }

    void Close(std::int32_t key) override {
        auto it = _shown.find(key);
        if (it == _shown.end())
            return;
        notify_notification_close(it->second, nullptr);
        Forget(key);
    }

    std::vector<std::int32_t> Poll() override {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        // Empties the queue, so a click is reported once; two clicks on one key return that key
        // twice.
        return std::exchange(_clicked, {});
    }

  private:
    static void OnAction(NotifyNotification* n, char* /*action*/, gpointer self) {
        static_cast<LibnotifyNotifier*>(self)->_clicked.push_back(
            GPOINTER_TO_INT(g_object_get_data(G_OBJECT(n), "key")));
    }
    void Forget(std::int32_t key) {
        auto it = _shown.find(key);
        if (it == _shown.end())
            return;
        g_object_unref(it->second);
        _shown.erase(it);
    }

    std::map<std::int32_t, NotifyNotification*> _shown;
    std::vector<std::int32_t> _clicked;
};

}  // namespace

std::unique_ptr<IDesktopNotifier> MakeLibnotifyNotifier(const std::string& appName, std::string& whyNot) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        whyNot = error ? error->message : "no session bus";
        if (error)
            g_error_free(error);
        return nullptr;
    }
    // The connection served to prove that a bus exists; this gives back our reference.
    g_object_unref(bus);
    if (!notify_init(appName.c_str())) {
        whyNot = "libnotify could not start";
        return nullptr;
    }
    return std::make_unique<LibnotifyNotifier>();
}

}  // namespace sdk
