#pragma once

#include <string>

#include "commonui/IDataStorageManager.h"

namespace engine {
class KeyValueStore;
}

// The storage interface over the engine's key-value store. The store must outlive this object;
// a missing key reads as the given default.
class UserDefaultsDataStorageManager : public IDataStorageManager {
public:
    explicit UserDefaultsDataStorageManager(engine::KeyValueStore* store);

    void storeNow() const override;
    void saveStringForKey(const std::string& key, const std::string& value) const override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const override;
    void saveIntegerForKey(const std::string& key, int value) const override;
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void saveBoolForKey(const std::string& key, bool value) const override;
    bool getBoolForKey(const std::string& key, bool defaultValue) const override;

private:
    engine::KeyValueStore* m_store;
};
