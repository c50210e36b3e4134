#include <dbus/dbus.h>

#include <cstring>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/notifications/DesktopNotifier.h"

// The freedesktop notification service spoken to over the session bus with libdbus (which SDL loads
// anyway): Notify and CloseNotification calls, and the service's ActionInvoked and NotificationClosed
// signals read without waiting in Poll.
namespace sdk {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kSignals =
    "type='signal',sender='org.freedesktop.Notifications',path='/org/freedesktop/Notifications',"
    "interface='org.freedesktop.Notifications'";
// How long Show waits for the service's answer before it gives up.
constexpr int kCallTimeoutMs = 3000;

// The bus takes only UTF-8 (libdbus aborts the program on anything else), and a file path need not be
// UTF-8: bytes that are no UTF-8 become U+FFFD.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            length = 1;
            code = c;
        } else if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            code = c & 0x07;
        }
        bool ok = length > 0 && i + length <= n;
        for (std::size_t k = 1; ok && k < length; ++k) {
            ok = (p[i + k] & 0xc0) == 0x80;
            code = (code << 6) | (p[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && code >= kSmallest[length] && (code < 0xd800 || code > 0xdfff) && code <= 0x10ffff;
        if (ok) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\xef\xbf\xbd";
            ++i;
        }
    }
    return out;
}

class DbusNotifier final : public IDesktopNotifier {
  public:
    DbusNotifier(DBusConnection* bus, std::string appName) : _bus(bus), _appName(ValidUtf8(appName)) {}
    ~DbusNotifier() override {
        dbus_connection_close(_bus);
        dbus_connection_unref(_bus);
    }

    bool Show(std::int32_t key, const std::string& title, const std::string& body,
              const std::string& iconPath) override {
        // A notification shown again under its key takes the old one's place on the screen.
        const auto previous = _shown.find(key);
        const dbus_uint32_t replaces = previous == _shown.end() ? 0 : previous->second;
        const std::string icon = ValidUtf8(iconPath), summary = ValidUtf8(title), text = ValidUtf8(body);
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
        if (!call || !AppendNotify(call, replaces, icon, summary, text)) {
            if (call)
                dbus_message_unref(call);
            return Refused(key, "out of memory");
        }
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(_bus, call, kCallTimeoutMs, &error);
        dbus_message_unref(call);
        dbus_uint32_t id = 0;
        if (reply && !dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
            id = 0;
        if (reply && id != 0) {
            // Signals are believed only from the peer that answered (see Handle).
            if (const char* sender = dbus_message_get_sender(reply))
                _service = sender;
        }
        if (reply)
            dbus_message_unref(reply);
        if (id == 0) {
            const std::string why = dbus_error_is_set(&error) ? error.message : "no notification id";
            dbus_error_free(&error);
            _shown.erase(key);
            return Refused(key, why);
        }
        _shown[key] = id;
        return true;
    }

    void Close(std::int32_t key) override {
        const auto it = _shown.find(key);
        if (it == _shown.end())
            return;
        const dbus_uint32_t id = it->second;
        _shown.erase(it);
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
        if (!call)
            return;
        // Nothing waits for the answer: the notification is gone for the game either way.
        dbus_message_set_no_reply(call, TRUE);
        if (dbus_message_append_args(call, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
            dbus_connection_send(_bus, call, nullptr);
        dbus_message_unref(call);
        dbus_connection_flush(_bus);
    }

    std::vector<std::int32_t> Poll() override {
        dbus_connection_read_write(_bus, 0);
        while (DBusMessage* message = dbus_connection_pop_message(_bus)) {
            Handle(message);
            dbus_message_unref(message);
        }
        return std::exchange(_clicked, {});
    }

  private:
    // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv},
    // expire_timeout i): a "default" action (a click on the body), no hints, the desktop's own timeout.
    bool AppendNotify(DBusMessage* call, dbus_uint32_t replaces, const std::string& icon,
                      const std::string& summary, const std::string& body) {
        const char* app = _appName.c_str();
        const char* iconText = icon.c_str();
        const char* summaryText = summary.c_str();
        const char* bodyText = body.c_str();
        const char* action[] = {"default", "Open"};
        const dbus_int32_t timeout = -1;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(call, &args);
        if (!dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) ||
            !dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) ||
            !dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconText) ||
            !dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) ||
            !dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText))
            return false;
        if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions))
            return false;
        const bool named = dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &action[0]) &&
                           dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &action[1]);
        if (!dbus_message_iter_close_container(&args, &actions) || !named)
            return false;
        if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) ||
            !dbus_message_iter_close_container(&args, &hints))
            return false;
        return dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    }

    bool Refused(std::int32_t key, const std::string& why) {
        engine::Log::Warning("[Notifications] the desktop did not show notification " + std::to_string(key) +
                             ": " + why);
        return false;
    }

    void Handle(DBusMessage* message) {
        if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL ||
            !dbus_message_has_interface(message, kInterface))
            return;
        // Any program on the bus can send a signal with this interface; only the service's count.
        const char* sender = dbus_message_get_sender(message);
        if (!sender || _service.empty() || _service != sender)
            return;
        dbus_uint32_t id = 0;
        if (dbus_message_has_member(message, "ActionInvoked")) {
            const char* action = nullptr;
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action,
                                      DBUS_TYPE_INVALID) &&
                std::strcmp(action, "default") == 0) {
                for (const auto& [key, shownId] : _shown) {
                    if (shownId == id)
                        _clicked.push_back(key);
                }
            }
        } else if (dbus_message_has_member(message, "NotificationClosed")) {
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
                std::erase_if(_shown, [id](const auto& entry) { return entry.second == id; });
        }
    }

    DBusConnection* _bus;
    std::string _appName;
    std::string _service;                          // the unique bus name of the service that answered
    std::map<std::int32_t, dbus_uint32_t> _shown;  // key -> the service's notification id
    std::vector<std::int32_t> _clicked;
};

}  // namespace

std::unique_ptr<IDesktopNotifier> MakeDbusNotifier(const std::string& appName, std::string& whyNot,
                                                   const std::string& busAddress) {
    DBusError error;
    dbus_error_init(&error);
    // A connection of its own, so nothing here disturbs SDL's use of the shared one.
    DBusConnection* bus = nullptr;
    if (busAddress.empty()) {
        bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    } else if ((bus = dbus_connection_open_private(busAddress.c_str(), &error)) &&
               !dbus_bus_register(bus, &error)) {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        bus = nullptr;
    }
    if (!bus) {
        whyNot = dbus_error_is_set(&error) ? error.message : "no session bus";
        dbus_error_free(&error);
        return nullptr;
    }
    // libdbus would otherwise end the whole program when the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    dbus_bus_add_match(bus, kSignals, &error);
    if (dbus_error_is_set(&error)) {
        whyNot = std::string("the session bus refused to pass the service's signals: ") + error.message;
        dbus_error_free(&error);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return nullptr;
    }
    return std::make_unique<DbusNotifier>(bus, appName);
}

}  // namespace sdk
