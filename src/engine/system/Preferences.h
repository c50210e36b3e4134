#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "engine/core/Scene.h"

namespace engine {

// Key-value store of strings, ints and floats persisted as one JSON object in a file (prefs.json in the
// data folder).
//
// Every Set updates memory at once and wakes a writer thread; the caller never waits for the disk. The
// writer always saves the newest values, so many sets in one frame cost one write. Each write is atomic
// (temporary file in the same folder, flush, fsync, rename over the old file, fsync of the folder): a
// crash or power loss at any moment leaves the old file or the new one whole.
//
// Loading: a missing file means empty preferences; a damaged file is kept aside as
// "<file>.bad-<timestamp>", a warning names it, and the store starts empty. A file the store cannot
// read safely is damaged too: a folder, a pipe or a device in its place (never opened for reading, so
// a pipe cannot stall the start), a file of more than kMaxFileBytes, or JSON nested deeper than
// kMaxNesting levels. Entries of a kind the store does not handle (arrays, objects, booleans, null) are
// kept and written back unchanged; GetJson shows them.
//
// Getters answer the default when the key is missing or holds another kind of value (an int is not a
// float). Methods are meant for the main thread; the writer thread only reads a copy made under lock.
class Preferences : public SceneSystem {
  public:
    // Loads the file at once. The folder must exist (DataFolder creates it).
    explicit Preferences(std::filesystem::path file);
    // Waits for the pending write.
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static constexpr const char* kFileName = "prefs.json";
    // Preferences are small: a larger file is not one, and the store never writes one either.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // Far deeper than any entry the game writes, far shallower than what would exhaust the stack.
    static constexpr int kMaxNesting = 64;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    // The entry under key as compact JSON text, whatever its kind (also the kinds the getters do not
    // answer); nothing when the key is missing.
    std::optional<std::string> GetJson(std::string_view key) const;

    // Schedules a write of the current values even if nothing changed, and waits for it.
    void Save();
    // Waits until every change made so far is on disk (or its write failed, which is logged).
    void Flush();
    // Application notices: pausing or quitting waits for the pending write.
    void OnPause(bool paused);
    void OnQuit();

    const std::filesystem::path& path() const { return _path; }
    // Number of writes finished since construction (observable coalescing).
    std::uint64_t writeCount() const;

    // Durability checks without waiting: changeVersion() names the values as they are now, and
    // IsOnDisk(v) answers true once a write holding them (or newer ones) has reached the disk.
    std::uint64_t changeVersion() const;
    bool IsOnDisk(std::uint64_t version) const;

    // While held, the writer takes no snapshot, so every change made until the release reaches the
    // disk in one write or not at all (values that must stay together, such as a credit and the
    // mark that it was given). Holds nest. Flush during a hold returns at once.
    void HoldWrites();
    void ReleaseWrites();
    class WriteBatch {
      public:
        explicit WriteBatch(Preferences& prefs) : _prefs(prefs) { _prefs.HoldWrites(); }
        ~WriteBatch() { _prefs.ReleaseWrites(); }
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

      private:
        Preferences& _prefs;
    };

  private:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    void Load();
    void KeepDamagedFile(const std::string& reason);
    void MarkChanged();                      // caller holds _mutex
    void DropForeign(std::string_view key);  // caller holds _mutex
    void WriterLoop();
    void ReportWriteErrors();  // main thread: logs errors the writer recorded

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    std::condition_variable _wake;     // writer waits for changes
    std::condition_variable _written;  // Flush waits for writes
    Map _values;
    std::map<std::string, std::string, std::less<>> _foreign;  // entries of other kinds, as JSON text
    std::uint64_t _version = 0;                                // bumped by every change
    std::uint64_t _savedVersion = 0;  // last version the writer handled (saved or failed)
    std::uint64_t _writeCount = 0;
    std::uint64_t _durableVersion = 0;  // last version written successfully
    int _holds = 0;
    std::string _writeError;  // set by the writer, logged by the main thread
    bool _stop = false;
    std::thread _writer;
};

// Waits for the pending preferences write when the application pauses or quits. Put one in the scene.
class PreferencesSaver : public Component {
  public:
    explicit PreferencesSaver(Preferences& prefs) : _prefs(prefs) {}
    void OnPause(bool paused) override { _prefs.OnPause(paused); }
    void OnQuit() override { _prefs.OnQuit(); }

  private:
    Preferences& _prefs;
};

}  // namespace engine
