// solitaire-notify-daemon: a minimal notification server for trying desktop notifications where no
// desktop runs one (a bare session bus from dbus-run-session). It takes the name
// org.freedesktop.Notifications, answers Notify, CloseNotification, GetCapabilities and
// GetServerInformation, and prints one line per notification shown or closed on standard output.
//
//   dbus-run-session -- sh -c 'solitaire-notify-daemon & solitaire --notifications desktop ...'
#include <dbus/dbus.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const char* kPath = "/org/freedesktop/Notifications";
const char* kInterface = "org.freedesktop.Notifications";

// Appends each value as its own string argument. libdbus wants the address of the char pointer and
// copies the text into the message.
void ReplyStrings(DBusConnection* bus, DBusMessage* call, std::initializer_list<const char*> values) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    for (const char* v : values)
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &v, DBUS_TYPE_INVALID);
    dbus_connection_send(bus, reply, nullptr);
    // Sending takes its own reference, so ours is dropped straight away.
    dbus_message_unref(reply);
}

// Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv}, timeout i) -> u
void Notify(DBusConnection* bus, DBusMessage* call, std::uint32_t& nextId) {
    DBusMessageIter it;
    dbus_message_iter_init(call, &it);
    // The pointers filled in below refer to memory inside the call message, so they are valid only
    // until main unreferences it. A missing or mistyped field keeps its empty default.
    const char* strings[5] = {"", "", "", "", ""};
    std::uint32_t replaces = 0;
    // Reads the first five arguments in order: 0 app name, 1 replaced id, 2 icon, 3 title, 4 body.
    // Slot 1 of strings stays unused when the id has its proper type, and the later arguments are
    // not read.
    for (int field = 0; field < 5; ++field) {
        const int type = dbus_message_iter_get_arg_type(&it);
        if (field == 1 && type == DBUS_TYPE_UINT32)
            dbus_message_iter_get_basic(&it, &replaces);
        else if (type == DBUS_TYPE_STRING)
            dbus_message_iter_get_basic(&it, &strings[field]);
        dbus_message_iter_next(&it);
    }
    // Replacing 7 answers 7 and leaves nextId alone; a call with 0 takes the next number. Counting
    // starts at 1 because 0 means that nothing is replaced.
    const std::uint32_t id = replaces ? replaces : nextId++;
    std::printf("shown id=%u app=\"%s\" icon=\"%s\" title=\"%s\" body=\"%s\"\n", id, strings[0], strings[2],
                strings[3], strings[4]);
    std::fflush(stdout);
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
}

// Answers the caller first, then broadcasts the signal that tells applications the notification
// has gone. No list of shown ids is kept, so the id is reported as given.
void Close(DBusConnection* bus, DBusMessage* call) {
    std::uint32_t id = 0;
    dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    std::printf("closed id=%u\n", id);
    std::fflush(stdout);
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
    DBusMessage* signal = dbus_message_new_signal(kPath, kInterface, "NotificationClosed");
    const std::uint32_t reason = 3;  // closed by a call
    dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID);
    dbus_connection_send(bus, signal, nullptr);
    dbus_message_unref(signal);
}

}  // namespace

int main() {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error.message);
        return 1;
    }
    // Without the do-not-queue flag the bus would put this process in line behind a running
    // notification service. With it, the request fails at once and the program exits.
    if (dbus_bus_request_name(bus, kInterface, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "the notification service's name is taken\n");
        return 1;
    }
    std::printf("notification server on the session bus\n");
    std::fflush(stdout);
    std::uint32_t nextId = 1;
    // Blocks until there is traffic and also writes out replies that the handlers have queued. It
    // returns false once the connection is closed, which ends the program.
    while (dbus_connection_read_write(bus, -1)) {
        // One read can bring in several messages, so the queue is emptied before blocking again;
        // otherwise the rest would wait for new traffic.
        while (DBusMessage* m = dbus_connection_pop_message(bus)) {
            if (dbus_message_is_method_call(m, kInterface, "Notify")) {
                Notify(bus, m, nextId);
            } else if (dbus_message_is_method_call(m, kInterface, "CloseNotification")) {
                Close(bus, m);
            } else if (dbus_message_is_method_call(m, kInterface, "GetCapabilities")) {
                ReplyStrings(bus, m, {});
            } else if (dbus_message_is_method_call(m, kInterface, "GetServerInformation")) {
                ReplyStrings(bus, m, {"solitaire-notify-daemon", "solitaire", "1.0", "1.2"});
            }
            // A popped message belongs to this loop, and is released after the handler has
            // finished with the strings inside it.
            dbus_message_unref(m);
        }
    }
    return 0;
}
