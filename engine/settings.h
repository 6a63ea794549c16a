// The settings store: the game's saved progress as integer and bool values by key.
// Every write is flushed at once when a file is open; a flush writes a temporary
// file, syncs it and renames it over the old one, so a kill at any instant leaves
// the old or the new content. A missing, truncated or corrupt file reads as empty
// (a corrupt one is kept aside as "<path>.corrupt"); opening the file in use again keeps
// the values in hand when it cannot be read. Without open() it is in memory only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
public:
    using Observer = std::function<void(const std::string& key, const std::string& value)>;

    static SettingsStore& instance();

    // Loads the file; later writes go to it. Opening the same path again reloads a readable file,
    // but a missing, unreadable or corrupt one keeps the values in hand and writes them back.
    void open(const std::string& absolutePath);
    int getIntegerForKey(const std::string& key, int def = 0);     // a bool value reads as 0 or 1
    bool getBoolForKey(const std::string& key, bool def = false);  // an integer value reads as != 0
    void setIntegerForKey(const std::string& key, int value);      // stores and flushes
    void setBoolForKey(const std::string& key, bool value);        // stores and flushes
    void flush();                         // durable and atomic; nothing to do when nothing changed
    void setObserver(Observer observer);  // told of every set: ints in decimal, bools "true"/"false"
    void setReadOnly(bool readOnly);      // while set, sets are ignored and nothing is written
    void reset();                         // forget values, file, observer and read-only (tests)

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
    void set(const std::string& key, Value value, const std::string& text);
    bool writeFile(const std::string& content, std::string& error) const;

    std::string path_;
    Values values_;
    Observer observer_;
    bool readOnly_ = false;
    bool dirty_ = false;
};

}  // namespace engine
