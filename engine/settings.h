// The settings store: the game's saved progress as integer and bool values by key.
// Every write is flushed at once when a file is open; a flush writes a temporary
// file, syncs it and renames it over the old one, so a kill at any instant leaves
// the old or the new content. A missing, truncated or corrupt file reads as empty
// (a corrupt one is kept aside as "<path>.corrupt"); opening the file in use again keeps
// the values in hand when it cannot be read. A file that exists but cannot be read, or is not a
// plain file (a FIFO, a device, a folder), is left as it is: the game plays on without saving and
// says so once. A symbolic link is followed and its target written. Without open() it is in
// memory only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // Told of every set once its write has ended: `saved` is true when the value is on disk (or
    // the store is in memory only); otherwise `error` says why it is not.
    using Observer =
        std::function<void(const std::string& key, const std::string& value, bool saved, const std::string& error)>;

    static SettingsStore& instance();

    // Loads the file; later writes go to it. Opening the same path again reloads a readable file,
    // but a missing, unreadable or corrupt one keeps the values in hand and writes them back.
    void open(const std::string& absolutePath);
    int getIntegerForKey(const std::string& key, int def = 0);     // a bool value reads as 0 or 1
    bool getBoolForKey(const std::string& key, bool def = false);  // an integer value reads as != 0
    void setIntegerForKey(const std::string& key, int value);      // stores and flushes
    void setBoolForKey(const std::string& key, bool value);        // stores and flushes
    void flush();  // durable and atomic; nothing to do when nothing changed
    // Runs `sets` as one change: the values it sets reach the disk together in one durable write
    // (paying for a patient and unlocking it), and the observer hears of them after that write.
    void batch(const std::function<void()>& sets);
    bool saving() const { return !unsavable_; }  // false while the file in use is left untouched
    void setObserver(Observer observer);         // told of every set: ints in decimal, bools "true"/"false"
    void setReadOnly(bool readOnly);             // while set, sets are ignored and nothing is written
    void reset();                                // forget values, file, observer and read-only (tests)

    const std::string& path() const { return path_; }  // "" = in memory only

    // The file format, exposed for tests and tools: a header line, one line per
    // value ("i key 12" / "b key true", keys %-escaped), and a CRC-32 line over
    // everything before it.
    struct Value {
        bool isBool = false;
        int value = 0;
    };
    using Values = std::map<std::string, Value>;
    static std::string serialize(const Values& values);
    static bool parse(const std::string& text, Values& out, std::string* error);

private:
    struct Pending {
        std::string key, text;
    };
    void set(const std::string& key, Value value, const std::string& text);
    void commit();                   // writes and tells the observer of the pending sets
    bool write(std::string& error);  // the flush; false with the reason when not saved
    bool writeFile(const std::string& content, std::string& error) const;
    void refuse(const std::string& why);  // plays on without saving, said once

    std::string path_;
    std::string target_;  // the file written: path_, or where its symbolic links lead
    std::vector<Pending> pending_;
    int batchDepth_ = 0;
    bool unsavable_ = false;
    std::string unsavableWhy_;
    Values values_;
    Observer observer_;
    bool readOnly_ = false;
    bool dirty_ = false;
};

}  // namespace engine
