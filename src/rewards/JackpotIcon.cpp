#include "rewards/JackpotIcon.h"

JackpotIcon* JackpotIcon::create(int gameId, bool isEligible) {
    auto* icon = new JackpotIcon();
    if (!icon->init(gameId, isEligible)) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool JackpotIcon::init(int gameId, bool isEligible) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_gameId = gameId;
    m_isEligible = isEligible;
    m_background = engine::Node::create();
    m_background->setName(kBackgroundName);
    m_background->setContentSize(engine::Size(0.0f, kBackgroundHeight));
    addChild(m_background);
    return true;
}

void JackpotIcon::updateEligible(bool isEligible) { m_isEligible = isEligible; }

void JackpotIcon::runEligibilityCloseAnimation() { ++m_closeAnimationCount; }

void JackpotIcon::lockSchedule() { m_isScheduleLocked = true; }

void JackpotIcon::unlockSchedule() { m_isScheduleLocked = false; }

void JackpotIcon::activateEligibilitySchedule() { m_isEligibilityScheduleActive = true; }

void JackpotIcon::deactivateEligibilitySchedule() { m_isEligibilityScheduleActive = false; }

float JackpotIcon::getBgHeight() const { return m_background->getContentSize().height; }
