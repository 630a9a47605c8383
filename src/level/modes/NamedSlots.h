#pragma once

#include <string>
#include <vector>

// The entries of a string-keyed map (whose nodes keep their address) already found, by name. A
// level has a handful of game modes and their names mostly differ in length, so a name is told
// apart by its length before any byte is compared, where the map walks its tree and compares
// bytes at each node. Forget them whenever the map drops an entry.
template <typename T>
class NamedSlots {
public:
    T* find(const std::string& name) const {
        for (const Entry& entry : m_entries) {
            if (entry.name == name) return entry.slot;
        }
        return nullptr;
    }
    T& remember(const std::string& name, T& slot) {
        m_entries.push_back(Entry{name, &slot});
        return slot;
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        std::string name;
        T* slot;
    };
    std::vector<Entry> m_entries;
};
