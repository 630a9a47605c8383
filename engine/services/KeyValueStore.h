#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Value.h"

namespace engine {

// Typed key-value persistence: a plist dictionary in the writable path, read at first use
// and written atomically (a temporary file, then a rename). Changes are kept in memory, where
// every reader sees them at once, and reach the file in batches: the frame loop runs each frame
// in one, so the file is replaced at most once a frame, at its end. A kill therefore finds the
// file as it was before a batch or after it, never half-way through a change that spans calls.
// Reads of another type convert with the Value rules; strings are never reformatted.
class KeyValueStore {
public:
    // Holds the file writes of one change that spans several calls (a spin's bet, XP, win and
    // count; a reward with its balance): flush() inside a batch only notes that a write is due,
    // and the end of the outermost batch writes everything pending in one replacement. Outside
    // any batch (between frames, where touches arrive) flush() writes at once. Batches nest and
    // need no instance. A batch left by an exception writes nothing: its changes stay pending for
    // the next write.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        int m_exceptionsAtStart;
    };
    static bool isInBatch();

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

    // Writes now if changed, or at the end of the open batch; false when the write failed.
    bool flush();

    // Both take effect for the next instance; the live one keeps the settings it was made with.
    static void useMemoryOnly(bool on);                 // no file is read or written
    static void setFileName(const std::string& name);  // default "KeyValueStore.plist" in the writable path

private:
    KeyValueStore();
    void load();
    void set(const std::string& key, Value value);
    bool write();
    const Value* find(const std::string& key) const;

    ValueMap m_values;
    std::string m_path;         // "" in memory-only mode
    bool m_dirty = false;
    bool m_writeBlocked = false;  // a bad file could not be moved aside; writing would destroy it
};

}  // namespace engine
