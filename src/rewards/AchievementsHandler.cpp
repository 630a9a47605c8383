#include "rewards/AchievementsHandler.h"

#include <utility>

bool AchievementsHandler::isAchievementsEnabled() { return getInstance()->m_isEnabled; }

void AchievementsHandler::setAchievementsEnabled(bool enabled) { getInstance()->m_isEnabled = enabled; }

void AchievementsHandler::setAchievements(std::vector<std::shared_ptr<AchievementDataModel>> achievements) {
    AchievementsHandler* handler = getInstance();
    handler->m_achievements = std::move(achievements);
    handler->m_level = 0;
    handler->m_activeIndex = 0;
    handler->m_progress = 0;
}

void AchievementsHandler::setAchievementLevel(int level) { getInstance()->m_level = level; }

void AchievementsHandler::setAchievementProgress(int progress) { getInstance()->m_progress = progress; }

int AchievementsHandler::getAchievementLevel() { return getInstance()->m_level; }

int AchievementsHandler::getAchievementProgress() { return getInstance()->m_progress; }

AchievementType AchievementsHandler::getActiveAchievementType() {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    return active != nullptr && active->m_rule != nullptr ? active->m_rule->type : AchievementType::NONE;
}

std::shared_ptr<AchievementDataModel> AchievementsHandler::getActiveAchievementDataModel() {
    const AchievementsHandler* handler = getInstance();
    const auto index = static_cast<size_t>(handler->m_activeIndex);
    return index < handler->m_achievements.size() ? handler->m_achievements[index] : nullptr;
}

void AchievementsHandler::updateAchievementProgressByValue(AchievementType type, int value) {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    if (active == nullptr || type == AchievementType::NONE || type != getActiveAchievementType()) {
        return;
    }
    AchievementsHandler* handler = getInstance();
    handler->m_progress += value;
    if (handler->m_progress < active->getTargetForLevel(handler->m_level)) {
        return;
    }
    handler->m_completedAchievement = active;
    handler->m_completedLevel = handler->m_level;
    handler->m_progress = 0;
    if (static_cast<size_t>(++handler->m_activeIndex) >= handler->m_achievements.size()) {
        handler->m_activeIndex = 0;
        ++handler->m_level;
    }
}

void AchievementsHandler::resetActiveAchievement() { getInstance()->m_progress = 0; }

void AchievementsHandler::resetCompletedAchievementData() {
    AchievementsHandler* handler = getInstance();
    handler->m_completedAchievement.reset();
    handler->m_completedLevel = 0;
}

bool AchievementsHandler::isCompletedAchievement() { return getInstance()->m_completedAchievement != nullptr; }

std::shared_ptr<AchievementDataModel> AchievementsHandler::getCompletedAchievementDataModel() {
    return getInstance()->m_completedAchievement;
}

int AchievementsHandler::getCompletedAchievementLevel() { return getInstance()->m_completedLevel; }

// Without a meter widget there is nothing to show, fill, flash or wait for: the callbacks of
// these operations run only once a meter has displayed.
void AchievementsHandler::showAchievementMeter(engine::Node*) {}

void AchievementsHandler::hideAchievementMeter() {}

void AchievementsHandler::updateAchievementMeterProgress(const Callback&, bool) {}

void AchievementsHandler::emptyAchievementMeter() {}

void AchievementsHandler::flashAchievementMeter(const Callback&) {}

void AchievementsHandler::displayAchievementMeterWithData(const AchievementMeter::DisplayData&, const Callback&,
                                                          float) {}
