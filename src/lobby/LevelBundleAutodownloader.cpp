#include "lobby/LevelBundleAutodownloader.h"

#include "engine/app/Director.h"
#include "engine/scheduler/Scheduler.h"

LevelBundleAutodownloader* LevelBundleAutodownloader::s_instance = nullptr;

LevelBundleAutodownloader* LevelBundleAutodownloader::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new LevelBundleAutodownloader();
    }
    return s_instance;
}

void LevelBundleAutodownloader::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

LevelBundleAutodownloader::~LevelBundleAutodownloader() {
    if (m_isUpdateScheduled) {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    }
}

void LevelBundleAutodownloader::init(PlayerProgressManager* playerProgressManager) {
    m_playerProgressManager = playerProgressManager;
    if (!m_isUpdateScheduled) {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); },
                                                                        static_cast<const void*>(this),
                                                                        kUpdatePriority, false);
        m_isUpdateScheduled = true;
    }
}

void LevelBundleAutodownloader::update(float /*dt*/) {
    // Nothing is chosen for a background fetch yet.
}
