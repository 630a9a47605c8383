#include "ads/RateModule.h"

#include "engine/services/KeyValueStore.h"

RateModule* RateModule::s_instance = nullptr;

void RateModule::initialize() {
    if (s_instance == nullptr) {
        s_instance = new RateModule();
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kSessionCountKey, store->getInt(kSessionCountKey, 0) + 1);
}

RateModule* RateModule::getInstance() { return s_instance; }

void RateModule::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
