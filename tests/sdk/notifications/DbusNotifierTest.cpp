/*
 * Runs the D-Bus desktop notifier against a bus started for the test and a fake notification
 * service, so no desktop session is needed. The order is bus, then service, then notifier: the
 * service must own its name before the notifier's first call. Show blocks for a reply that the
 * service's thread gives, while signals asked for by the test thread go through an outbox and
 * leave from that same service thread. The recorded calls and the outbox are shared by both
 * threads under one mutex. A further connection sends look-alike signals, which the notifier has
 * to ignore.
 */
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "sdk/notifications/DesktopNotifier.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// A bus of the test's own (dbus-daemon on a private socket), stopped at the end.
class PrivateBus {
  public:
    // The first line printed is taken as the address and the second as the process id. If the
    // daemon can't be started or prints less than both lines, _pid stays 0 and ok() is false.
    PrivateBus() {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out)
            return;
        char address[512] = {}, pid[32] = {};
        if (std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out)) {
            _address = address;
            // fgets keeps the line end, which must not become part of the address. For a line
            // holding nothing else, find_last_not_of gives npos, npos + 1 wraps to 0, and the
            // whole string is erased, which ok() then rejects.
            _address.erase(_address.find_last_not_of("\n") + 1);
            _pid = std::atoi(pid);
        }
        // This waits for the launched command, which returns because --fork leaves the daemon
        // running in the background.
        pclose(out);
    }
    ~PrivateBus() { Stop(); }
    bool ok() const { return _pid > 0 && !_address.empty(); }
    const std::string& address() const { return _address; }
    // Can be called twice: the second test stops the bus by hand and the destructor comes here
    // again. The check for a positive id matters because kill with 0 would signal the test's own
    // process group. It does not wait for the daemon to end.
    void Stop() {
        if (_pid > 0)
            kill(_pid, SIGTERM);
        _pid = 0;
    }

  private:
    std::string _address;
    int _pid = 0;
};

// Opens a private connection, because a shared one would give the service and the impostor the
// same unique name within this process. Registering is what gets that name from the bus. Returns
// null on failure; otherwise the caller owns the connection and must close it before the unref.
DBusConnection* Connect(const std::string& address) {
    DBusConnection* c = dbus_connection_open_private(address.c_str(), nullptr);
    if (c && !dbus_bus_register(c, nullptr)) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return nullptr;
    }
    // Otherwise libdbus may end the whole test process when the bus goes away.
    if (c)
        dbus_connection_set_exit_on_disconnect(c, FALSE);
    return c;
}

// ActionInvoked(id, action) or, without an action, NotificationClosed(id, reason).
void Send(DBusConnection* from, const char* member, dbus_uint32_t id, const char* action,
          const char* destination = nullptr) {
    // Without a destination the signal is a broadcast, delivered by match rules; with one it goes
    // straight to that connection. When there is no action, the id is also sent as the reason
    // number.
    DBusMessage* signal = dbus_message_new_signal(kPath, kInterface, member);
    if (destination)
        dbus_message_set_destination(signal, destination);
    if (action)
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
    else
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    // Sending only queues the message, and the connection keeps its own reference, so the unref
    // may follow at once. The flush then blocks until the queue is written.
    dbus_connection_send(from, signal, nullptr);
    dbus_message_unref(signal);
    dbus_connection_flush(from);
}

// Sends, and returns once the bus has passed the signal on.
void Emit(DBusConnection* from, const char* member, dbus_uint32_t id, const char* action,
          const char* destination = nullptr) {
    Send(from, member, id, action, destination);
    // A call to the bus itself comes back only after the bus has passed the signal on.
    DBusMessage* ping = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "GetId");
    if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(from, ping, 2000, nullptr))
        dbus_message_unref(reply);
    dbus_message_unref(ping);
}

// Every connection's unique name on the bus but the asker's own.
std::vector<std::string> OtherPeers(DBusConnection* c) {
    std::vector<std::string> names;
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "ListNames");
    // An error or no answer within two seconds gives null and so an empty list, which fails the
    // caller's check for two peers.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, call, 2000, nullptr);
    dbus_message_unref(call);
    if (!reply)
        return names;
    char** list = nullptr;
    int count = 0;
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &list, &count,
                              DBUS_TYPE_INVALID)) {
        for (int i = 0; i < count; ++i) {
            // Unique names start with a colon. Leaving out names without one keeps the bus itself
            // out and keeps the service from being counted twice, once under each of its names.
            if (list[i][0] == ':' && std::string(list[i]) != dbus_bus_get_unique_name(c))
                names.emplace_back(list[i]);
        }
        // The array was allocated for the caller and is not part of the reply, so it is freed
        // separately, after the names have been copied.
        dbus_free_string_array(list);
    }
    dbus_message_unref(reply);
    return names;
}

// What the notification service was asked.
struct NotifyCall {
    std::string app, icon, summary, body;
    dbus_uint32_t replaces = 0;
    std::vector<std::string> actions;
    dbus_int32_t timeout = 0;
};

// The notification service, answering on a thread of its own (Show waits for its answer).
class FakeService {
  public:
    // The name is requested before the thread starts, so a call made right after construction
    // already has an owner to go to. DO_NOT_QUEUE makes the request fail if the name is taken. On
    // failure no thread is started, and that is what ok() tests.
    explicit FakeService(const std::string& address) : _bus(Connect(address)) {
        if (!_bus || dbus_bus_request_name(_bus, kInterface, DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
                         DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            return;
        // Started in the body, not in the initialiser list: the flag, mutex and lists the thread
        // uses are declared after _thread and would not exist yet.
        _thread = std::thread([this] {
            // The 10 ms limit bounds how long a stop request or a queued signal waits while the
            // bus is quiet. The call returns false once the connection is lost, which ends the
            // loop too.
            while (!_stop && dbus_connection_read_write(_bus, 10)) {
                while (DBusMessage* m = dbus_connection_pop_message(_bus)) {
                    Handle(m);
                    dbus_message_unref(m);
                }
                std::vector<Outgoing> signals;
                {
                    std::lock_guard lock(_mutex);
                    // The outbox is emptied under the lock but sent after it is released, so a
                    // flush that blocks does not hold up the test thread in Signal() or shown().
                    signals.swap(_outbox);
                }
                for (const Outgoing& o : signals)
                    Send(_bus, o.member, o.id, o.action);
            }
        });
    }
    ~FakeService() {
        // The thread has to be joined before the connection is closed, since it uses _bus until
        // its loop ends. A connection whose name request failed has no thread but is still closed.
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        if (_bus) {
            dbus_connection_close(_bus);
            dbus_connection_unref(_bus);
        }
    }
    bool ok() const { return _thread.joinable(); }
    // Returns a copy taken under the lock, so the test can look through it while the service goes
    // on recording.
    std::vector<NotifyCall> shown() {
        std::lock_guard lock(_mutex);
        return _shown;
    }
    std::vector<dbus_uint32_t> closed() {
        std::lock_guard lock(_mutex);
        return _closed;
    }
    // Sent by the service's thread, in the order asked.
    void Signal(const char* member, dbus_uint32_t id, const char* action = nullptr) {
        std::lock_guard lock(_mutex);
        _outbox.push_back({member, id, action});
    }

  private:
    // Runs on the service's thread. The arguments of Notify are read by position, so the order of
    // these steps must match the order in the message.
    void Handle(DBusMessage* m) {
        if (dbus_message_is_method_call(m, kInterface, "Notify")) {
            NotifyCall call;
            DBusMessageIter it, array;
            dbus_message_iter_init(m, &it);
            const char* s = nullptr;
            // The pointer refers to memory inside the message, so each string is copied before the
            // loop releases the message.
            dbus_message_iter_get_basic(&it, &s), call.app = s, dbus_message_iter_next(&it);
            dbus_message_iter_get_basic(&it, &call.replaces), dbus_message_iter_next(&it);
            dbus_message_iter_get_basic(&it, &s), call.icon = s, dbus_message_iter_next(&it);
            dbus_message_iter_get_basic(&it, &s), call.summary = s, dbus_message_iter_next(&it);
            dbus_message_iter_get_basic(&it, &s), call.body = s, dbus_message_iter_next(&it);
            dbus_message_iter_recurse(&it, &array);
            // An empty array reports no string type at once, which leaves the actions empty.
            while (dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRING) {
                dbus_message_iter_get_basic(&array, &s);
                call.actions.push_back(s);
                dbus_message_iter_next(&array);
            }
            // The inner iterator moved on its own, and the outer one still stands on the action
            // array: this step passes the array, the next one the hints.
            dbus_message_iter_next(&it);
            dbus_message_iter_next(&it);  // the hints
            dbus_message_iter_get_basic(&it, &call.timeout);
            // A replacement keeps its id and uses up no number. In the first test key 7 gets 41,
            // key 8 gets 42, key 7 again gets 41, and key 9 later gets 43.
            const dbus_uint32_t id = call.replaces ? call.replaces : _nextId++;
            {
                std::lock_guard lock(_mutex);
                // Recorded before the reply goes out, so when Show() has returned, shown() already
                // holds the call and the test needs no polling.
                _shown.push_back(call);
            }
            DBusMessage* reply = dbus_message_new_method_return(m);
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            dbus_connection_send(_bus, reply, nullptr);
            dbus_message_unref(reply);
        } else if (dbus_message_is_method_call(m, kInterface, "CloseNotification")) {
            dbus_uint32_t id = 0;
            // No reply is sent, so the test can't tell from an answer that the call has arrived
            // and polls closed() instead.
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            std::lock_guard lock(_mutex);
            _closed.push_back(id);
        }
    }

    DBusConnection* _bus;
    std::thread _thread;
    std::atomic<bool> _stop = false;
    std::mutex _mutex;
    std::vector<NotifyCall> _shown;
    std::vector<dbus_uint32_t> _closed;
    struct Outgoing {
        // The pointers are kept, not the text, so what is passed to Signal() must live until the
        // service's thread has sent it. The tests pass string literals.
        const char* member;
        dbus_uint32_t id;
        const char* action;
    };
    std::vector<Outgoing> _outbox;
    // Starting at 41 keeps ids apart from the keys 7, 8 and 9, so a click reported by id instead
    // of key fails the test.
    dbus_uint32_t _nextId = 41;
};

// Polls until something is clicked, for at most two seconds.
std::vector<std::int32_t> PollClicks(IDesktopNotifier& notifier) {
    // Returns the first batch that is not empty; later clicks are left for the next call. After
    // 200 tries of 10 ms it returns an empty list, which fails the comparison in the test.
    for (int i = 0; i < 200; ++i) {
        if (std::vector<std::int32_t> clicked = notifier.Poll(); !clicked.empty())
            return clicked;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

template <typename Check>
bool Eventually(Check check) {
    // The check runs once more after the loop, so a change during the last sleep counts. It is
    // therefore called again after it has succeeded and must bear repeating.
    for (int i = 0; i < 200 && !check(); ++i)
        std::this_thread::sleep_for(10ms);
    return check();
}

TEST(DbusNotifierTest, ShowsReplacesClosesAndReportsClicksFromTheServiceOnly) {
    // Declared first and so destroyed last: the notifier and the service go away while the bus is
    // still running.
    PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    FakeService service(bus.address());
    ASSERT_TRUE(service.ok());
    std::string whyNot;
    std::unique_ptr<IDesktopNotifier> notifier = MakeDbusNotifier("Solitaire", whyNot, bus.address());
    ASSERT_TRUE(notifier) << whyNot;

    ASSERT_TRUE(notifier->Show(7, "Come back", "Cards are waiting", "/data/icon.png"));
    // The byte 0xff can't occur in UTF-8. It is expected to arrive as U+FFFD, the three bytes ef
    // bf bd. The space after each escape is needed, because the b of "byte" would be read as
    // another hex digit.
    ASSERT_TRUE(notifier->Show(8, "Daily", "bad \xff byte", ""));
    ASSERT_TRUE(notifier->Show(7, "Come back", "Again", "/data/icon.png"));
    const std::vector<NotifyCall> shown = service.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].app, "Solitaire");
    EXPECT_EQ(shown[0].icon, "/data/icon.png");
    EXPECT_EQ(shown[0].summary, "Come back");
    EXPECT_EQ(shown[0].body, "Cards are waiting");
    EXPECT_EQ(shown[0].replaces, 0u);
    // The actions are a flat list of pairs, each a key followed by its label, and "default" is the
    // key a click reports.
    EXPECT_EQ(shown[0].actions, (std::vector<std::string>{"default", "Open"}));
    EXPECT_EQ(shown[0].timeout, -1);
    EXPECT_EQ(shown[1].body, "bad \xef\xbf\xbd byte") << "the bus takes UTF-8 only";
    EXPECT_EQ(shown[2].replaces, 41u) << "shown again under its key, it takes the old one's place";

    // A click on notification 42 (key 8); another action and someone else's signal, even one sent
    // straight to the game, are no clicks.
    DBusConnection* impostor = Connect(bus.address());
    ASSERT_TRUE(impostor);
    // Id 41 is on screen under key 7, so if this were believed, PollClicks below would return 7
    // instead of 8.
    Emit(impostor, "ActionInvoked", 41, "default");
    const std::vector<std::string> peers = OtherPeers(impostor);
    EXPECT_EQ(peers.size(), 2u) << "the service and the game";
    // A message with a destination reaches its receiver whatever match rules that has, so the
    // notifier must also tell by the sender that this is no click.
    for (const std::string& peer : peers)
        Emit(impostor, "ActionInvoked", 41, "default", peer.c_str());
    dbus_connection_close(impostor);
    dbus_connection_unref(impostor);
    // Queued ahead of the real click and sent in that order, so a notifier that took any action
    // for a click would report 7 first.
    service.Signal("ActionInvoked", 41, "snooze");
    service.Signal("ActionInvoked", 42, "default");
    EXPECT_EQ(PollClicks(*notifier), std::vector<std::int32_t>{8});

    notifier->Close(7);
    notifier->Close(7);  // no longer shown: nothing to send
    notifier->Close(99);
    // The user closes notification 42 on the desktop, and clicks notification 43 (key 9) after that: once
    // the click is seen, so is the close, and Close(8) has nothing left to take off.
    ASSERT_TRUE(notifier->Show(9, "Later", "Body", ""));
    service.Signal("NotificationClosed", 42);
    service.Signal("ActionInvoked", 43, "default");
    EXPECT_EQ(PollClicks(*notifier), std::vector<std::int32_t>{9});
    notifier->Close(8);
    notifier->Close(9);
    // Close sends without the test seeing an answer, so the arrival is waited for. A wrong call
    // from Close(8) would arrive before that of Close(9) and make the list 41, 42 instead of 41,
    // 43.
    EXPECT_TRUE(Eventually([&] { return service.closed().size() >= 2; }));
    EXPECT_EQ(service.closed(), (std::vector<dbus_uint32_t>{41, 43}));
}

TEST(DbusNotifierTest, NoServiceNoBusAndALostBusAreReportedNotFatal) {
    {
        PrivateBus bus;
        ASSERT_TRUE(bus.ok());
        std::string whyNot;
        // Nobody owns the notification name on this bus, yet creation succeeds: it needs only the
        // bus, and the missing service comes to light at the first Show.
        std::unique_ptr<IDesktopNotifier> notifier = MakeDbusNotifier("Solitaire", whyNot, bus.address());
        ASSERT_TRUE(notifier) << whyNot;
        engine::LogCapture log;
        EXPECT_FALSE(notifier->Show(3, "Title", "Body", ""));
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind from position 0 tests for a prefix. The reason after the colon is left open.
        EXPECT_EQ(log.lines()[0].text.rfind("[Notifications] the desktop did not show notification 3: ", 0),
                  0u)
            << log.lines()[0].text;

        // The bus goes away under a running game: its calls fail, the program goes on.
        bus.Stop();
        // Stop() only sends the signal, so the daemon gets a moment to end and its socket to
        // close.
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(notifier->Poll().empty());
        EXPECT_FALSE(notifier->Show(4, "Title", "Body", ""));
        notifier->Close(4);
    }
    std::string whyNot;
    // Nothing listens at this path, so opening fails and the caller gets null with a reason,
    // unlike the case above where the bus was there.
    EXPECT_EQ(MakeDbusNotifier("Solitaire", whyNot, "unix:path=/nonexistent/bus"), nullptr);
    EXPECT_FALSE(whyNot.empty());
}

}  // namespace
}  // namespace sdk
