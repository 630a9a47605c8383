/*
 * Forwards the storage interface call by call to one engine key-value store, keeping no copy of
 * any value here. Saves and reads therefore go straight to the store, and storeNow() asks it to
 * flush. The methods are const because they change the store behind the pointer, not this object.
 */
#include "commonui/UserDefaultsDataStorageManager.h"

#include "engine/base/Assert.h"
#include "engine/services/KeyValueStore.h"

UserDefaultsDataStorageManager::UserDefaultsDataStorageManager(engine::KeyValueStore* store) : m_store(store) {
    // The other methods use the pointer unchecked, so a null store has to be caught here.
    GAME_ASSERT(m_store != nullptr, "UserDefaultsDataStorageManager needs a key-value store");
}

void UserDefaultsDataStorageManager::storeNow() const { m_store->flush(); }

void UserDefaultsDataStorageManager::saveStringForKey(const std::string& key, const std::string& value) const {
    m_store->setString(key, value);
}

std::string UserDefaultsDataStorageManager::getStringForKey(const std::string& key,
                                                            const std::string& defaultValue) const {
    return m_store->getString(key, defaultValue);
}

void UserDefaultsDataStorageManager::saveIntegerForKey(const std::string& key, int value) const {
    m_store->setInt(key, value);
}

int UserDefaultsDataStorageManager::getIntegerForKey(const std::string& key, int defaultValue) const {
    return m_store->getInt(key, defaultValue);
}

void UserDefaultsDataStorageManager::saveBoolForKey(const std::string& key, bool value) const {
    m_store->setBool(key, value);
}

bool UserDefaultsDataStorageManager::getBoolForKey(const std::string& key, bool defaultValue) const {
    return m_store->getBool(key, defaultValue);
}
