/*
 * Holds typed values in memory while one background thread writes them out as a JSON object. The
 * constructor loads the file before it starts that thread, so Load can fill the maps without the
 * lock. Later changes are made under _mutex and raise _version; WriterLoop copies the maps, writes
 * the copy unlocked and then moves _savedVersion up, which is what Flush waits for. A write error
 * travels back through _writeError and is logged by a later call on the caller's side, such as a
 * setter or Flush.
 */
#include "engine/system/Preferences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not count),
// measured without parsing, so that a hostile depth is refused before anything recurses over it.
int NestingDepth(std::string_view text) {
    // The text {"a":[1,"]"]} measures 2, since the bracket in quotes is skipped. The escaped flag
    // covers one character after a backslash, so \" does not end a string. Surplus closing
    // brackets can take the count below zero, but the parser rejects such text afterwards.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Why a file read by ReadRegularFile cannot be loaded; empty when it can.
std::string ReadProblem(const BoundedRead& read) {
    switch (read.status) {
        case BoundedRead::Status::Ok:
        case BoundedRead::Status::Missing:
            return {};
        case BoundedRead::Status::Folder:
            return "it is a folder, not a file";
        case BoundedRead::Status::NotRegular:
            return "it is not a regular file but a device, a pipe or a socket";
        case BoundedRead::Status::TooLarge:
            return "it is larger than " + std::to_string(Preferences::kMaxFileBytes / (1024 * 1024)) + " MiB";
        case BoundedRead::Status::Unreadable:
            return "it cannot be read: " + read.error;
    }
    return "it cannot be read";
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _path(std::move(file)) {
    Load();
    _writer = std::thread([this] { WriterLoop(); });
}

Preferences::~Preferences() {
    {
        // Setting the flag under the lock keeps the writer from missing it between testing its
        // condition and going to sleep. The join then waits for a last write if changes are
        // pending, and the report after it catches an error from that write.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _writer.join();
    ReportWriteErrors();
}

void Preferences::Load() {
    const BoundedRead read = ReadRegularFile(_path, kMaxFileBytes);
    if (read.status == BoundedRead::Status::Missing)
        return;
    if (const std::string problem = ReadProblem(read); !problem.empty()) {
        // Present but not loadable: saving would replace it, so keep it aside first.
        KeepDamagedFile(problem);
        return;
    }
    if (NestingDepth(read.text) > kMaxNesting) {
        KeepDamagedFile("it nests deeper than " + std::to_string(kMaxNesting) + " levels");
        return;
    }
    json doc = json::parse(read.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        KeepDamagedFile(doc.is_discarded() ? "it is not valid JSON" : "it is not a JSON object");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            // An integer outside the int range, such as 3000000000, skips the other branches and
            // reaches _foreign as text, so it is written back whole instead of being cut down.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                _values.emplace(key, static_cast<int>(v));
                continue;
            }
        } else if (value.is_number_float()) {
            _values.emplace(key, static_cast<float>(value.get<double>()));
            continue;
        } else if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
            continue;
        }
        _foreign.emplace(key, value.dump());
    }
}

void Preferences::KeepDamagedFile(const std::string& reason) {
    std::filesystem::path aside = _path;
    aside += ".bad-" + Timestamp();
    std::error_code ec;
    // The timestamp only counts seconds, so a name already taken gets -1, -2 and so on. Without
    // this, the rename could replace a copy kept earlier.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = _path;
        aside += ".bad-" + Timestamp() + "-" + std::to_string(n);
    }
    // A rename within the same folder never opens the entry, so it also works for a folder or a
    // pipe in the file's place.
    std::filesystem::rename(_path, aside, ec);
    if (ec) {
        Log::Warning("Preferences: " + _path.string() + " is damaged (" + reason +
                     ") and could not be kept aside (" + ec.message() +
                     "); starting with empty preferences and leaving the file untouched until the "
                     "first save");
        return;
    }
    Log::Warning("Preferences: " + _path.string() + " is damaged (" + reason + "); kept it as " +
                 aside.string() + " and started with empty preferences");
}

// Looks only at strings, ints and floats: a key holding an array or a boolean answers false here,
// although GetJson returns it.
bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    // Must come before the lock: ReportWriteErrors takes the same mutex, which is not recursive,
    // so the reverse order would deadlock. The setters and DeleteAll follow the same order.
    ReportWriteErrors();
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    auto foreign = _foreign.find(key);
    // Deleting an absent key leaves the version alone and so causes no write.
    if (it == _values.end() && foreign == _foreign.end())
        return;
    if (it != _values.end())
        _values.erase(it);
    if (foreign != _foreign.end())
        _foreign.erase(foreign);
    MarkChanged();
}

// Also removes the entries of other kinds, and schedules a write even when the store was already
// empty.
void Preferences::DeleteAll() {
    ReportWriteErrors();
    std::lock_guard lock(_mutex);
    _values.clear();
    _foreign.clear();
    MarkChanged();
}

std::optional<std::string> Preferences::GetJson(std::string_view key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _values.find(key); it != _values.end())
        return std::visit(
            [](const auto& v) { return json(v).dump(-1, ' ', false, json::error_handler_t::replace); },
            it->second);
    if (auto it = _foreign.find(key); it != _foreign.end())
        return it->second;
    return std::nullopt;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second))
            return *s;
    }
    return std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* v = std::get_if<int>(&it->second))
            return *v;
    }
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* v = std::get_if<float>(&it->second))
            return *v;
    }
    return defaultValue;
}

// Looking the key up first avoids building a std::string for one that exists, as the map compares
// string views directly. An existing entry may change kind, and setting an equal value still
// counts as a change.
void Preferences::SetString(std::string_view key, std::string value) {
    ReportWriteErrors();
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    DropForeign(key);
    MarkChanged();
}

void Preferences::SetInt(std::string_view key, int value) {
    ReportWriteErrors();
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    DropForeign(key);
    MarkChanged();
}

void Preferences::SetFloat(std::string_view key, float value) {
    ReportWriteErrors();
    if (!std::isfinite(value)) {
        // JSON has no NaN or infinity: refuse rather than write a value that cannot be read back.
        Log::Warning("Preferences: ignored a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    DropForeign(key);
    MarkChanged();
}

// Keeps the rule that a key lives in _values or in _foreign, not in both. Load puts each entry in
// one of them, and the setters call this after storing a value.
void Preferences::DropForeign(std::string_view key) {
    if (auto it = _foreign.find(key); it != _foreign.end())
        _foreign.erase(it);
}

void Preferences::MarkChanged() {
    ++_version;
    _wake.notify_one();
}

void Preferences::Save() {
    {
        std::lock_guard lock(_mutex);
        // Raising the version makes the writer see work even if no value changed. The lock has to
        // be gone before Flush, which takes it again.
        MarkChanged();
    }
    Flush();
}

std::uint64_t Preferences::changeVersion() const {
    std::lock_guard lock(_mutex);
    return _version;
}

bool Preferences::IsOnDisk(std::uint64_t version) const {
    std::lock_guard lock(_mutex);
    // Compares with the last successful write, not the last attempt. If version 5 fails after 4
    // succeeded, this answers false for 5 until a later write, say of version 6, succeeds.
    return _durableVersion >= version;
}

void Preferences::HoldWrites() {
    std::lock_guard lock(_mutex);
    ++_holds;
}

void Preferences::ReleaseWrites() {
    {
        std::lock_guard lock(_mutex);
        // An unmatched release must not take the count below zero, because the writer only
        // proceeds at exactly zero and would stall.
        if (_holds > 0)
            --_holds;
    }
    // Changes made during the hold already used up their wake-ups while the writer's condition was
    // false, so it needs a new one here.
    _wake.notify_one();
}

void Preferences::Flush() {
    {
        std::unique_lock lock(_mutex);
        if (_holds > 0)
            return;  // the writer waits for the release: nothing could reach the disk now
        // The target is fixed on entry, so changes made later do not lengthen the wait. Failed
        // attempts raise _savedVersion too, which lets this return when the disk refuses the
        // write.
        const std::uint64_t target = _version;
        _written.wait(lock, [&] { return _savedVersion >= target; });
    }
    ReportWriteErrors();
}

void Preferences::OnPause(bool paused) {
    if (paused)
        Flush();
}

void Preferences::OnQuit() {
    Flush();
}

std::uint64_t Preferences::writeCount() const {
    std::lock_guard lock(_mutex);
    return _writeCount;
}

void Preferences::ReportWriteErrors() {
    std::string error;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the shared text, so an error is logged once, and the logging itself
        // happens without holding up the writer. Only the latest error is kept if several writes
        // fail between reports.
        error.swap(_writeError);
    }
    if (!error.empty())
        Log::Error("Preferences: could not save " + _path.string() + ": " + error);
}

void Preferences::WriterLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // A stop request overrides holds, so pending changes are still written at shutdown. After
        // that write the loop comes round, finds the versions equal and returns.
        _wake.wait(lock, [&] { return _stop || (_version > _savedVersion && _holds == 0); });
        if (_version == _savedVersion) {
            if (_stop)
                return;
            continue;
        }
        // Copy under the lock (cheap: a small map), serialise and write without it.
        const std::uint64_t version = _version;
        Map snapshot = _values;
        auto foreign = _foreign;
        lock.unlock();

        json doc = json::object();
        for (const auto& [key, text] : foreign)
            doc[key] = json::parse(text, nullptr, false);
        // Assigning the typed value keeps its kind across a reload: the float 2 is written as 2.0
        // and loads as a float, while the int 2 is written as 2.
        for (const auto& [key, value] : snapshot)
            std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
        // Invalid UTF-8 in a string is replaced rather than allowed to stop the writer.
        const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        // A file the store would refuse to load is never written: the one on disk stays as it was.
        const std::string error = text.size() > kMaxFileBytes
                                      ? "the preferences take " + std::to_string(text.size()) +
                                            " bytes, more than the " + std::to_string(kMaxFileBytes) +
                                            " a preference file may hold; the file is left as it was"
                                      : WriteFileAtomically(_path, text);

        lock.lock();
        // Moves up after a failure as well; otherwise Flush would wait on and the writer would
        // retry without pause. A failed write is thus tried again only after the next change or
        // Save.
        _savedVersion = version;
        if (error.empty()) {
            ++_writeCount;
            _durableVersion = version;
        } else
            _writeError = error;
        _written.notify_all();
    }
}

}  // namespace engine
