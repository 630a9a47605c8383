#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Value.h"

namespace engine {

// Typed key-value persistence: a plist dictionary in the writable path, read at first use
// and written atomically by flush(), which the frame loop calls at the end of every frame.
// Reads of another type convert with the Value rules; strings are never reformatted.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    static bool hasInstance();
    // Writes pending changes, then restores useMemoryOnly(false) and the default file name.
    static void destroyInstance();

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    int64_t getInt64(const std::string& key, int64_t def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    double getDouble(const std::string& key, double def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setInt64(const std::string& key, int64_t value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void remove(const std::string& key);

    bool flush();  // write now if changed; false when the write failed

    // Both take effect for the next instance; the live one keeps the settings it was made with.
    static void useMemoryOnly(bool on);                 // no file is read or written
    static void setFileName(const std::string& name);  // default "KeyValueStore.plist" in the writable path

private:
    KeyValueStore();
    void load();
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    ValueMap m_values;
    std::string m_path;         // "" in memory-only mode
    bool m_dirty = false;
    bool m_writeBlocked = false;  // a bad file could not be moved aside; writing would destroy it
};

}  // namespace engine
