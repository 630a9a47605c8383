#include "ads/RateModule.h"

#include "engine/services/KeyValueStore.h"

void RateModule::initialize() {
    createInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kSessionCountKey, store->getInt(kSessionCountKey, 0) + 1);
}

RateModule* RateModule::getInstance() { return existingInstance(); }

