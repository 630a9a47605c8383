#pragma once

#include <string>

// Small key-value state of the game: progress, feature state, settings.
class IDataStorageManager {
public:
    virtual ~IDataStorageManager() = default;

    // Writes pending changes to the device now.
    virtual void storeNow() const = 0;
    virtual void saveStringForKey(const std::string& key, const std::string& value) const = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void saveIntegerForKey(const std::string& key, int value) const = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual void saveBoolForKey(const std::string& key, bool value) const = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
};
