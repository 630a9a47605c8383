#include "bonusengine/strategies/commands/CheckAndProcessJackpotCommand.h"

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/rules/IBonusJackpotSource.h"
#include "commonui/AnimationsContainer.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "BonusGameCommands";
}

CheckAndProcessJackpotCommand::CheckAndProcessJackpotCommand(engine::Node* parentNode, int32_t levelId,
                                                             const BonusGameBox& box, GenericBonusGameOutput& output,
                                                             IBonusJackpotSource& source, bool pauseSounds)
    : IBonusGameCommand("CheckAndProcessJackpotCommand"),
      m_parentNode(parentNode),
      m_levelId(levelId),
      m_box(box),
      m_output(output),
      m_source(source),
      m_pauseSounds(pauseSounds) {
    GAME_ASSERT(parentNode != nullptr, "Parent Node in CheckAndProcessJackpotCommand should not be null");
}

bool CheckAndProcessJackpotCommand::checkExecutionCondition() const {
    return m_box.bonusReward.jackpotIndex > 0;
}

void CheckAndProcessJackpotCommand::executeImpl() {
    if (m_pauseSounds) {
        // The round's sounds wait; the celebration's own sounds play at full volume.
        SoundsHandler::pauseAll();
        SoundsHandler::unmute();
        m_soundsPaused = true;
    }
    engine::Node* parent = m_parentNode.get();
    if (!m_source.isJackpotConfigured(m_levelId) || parent == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s", kNotConfiguredError);
        resumeSounds();
        finish();
        return;
    }
    const int64_t amount = m_source.getCurrentJackpotValue(m_levelId);
    const Callback pay = guard([this] {
        BonusRoundRules::applyJackpot(m_levelId, m_box, m_output, m_source);
        resumeSounds();
        finish();
    });
    const size_t before = parent->getChildren().size();
    AnimationsContainer::playJackpotWinAnimation(parent, amount, pay);
    if (parent->getChildren().size() == before) {
        // No celebration could be made, so none will end: the jackpot pays now.
        pay();
    }
}

void CheckAndProcessJackpotCommand::onCancelled() {
    resumeSounds();
}

void CheckAndProcessJackpotCommand::resumeSounds() {
    if (!m_soundsPaused) return;
    m_soundsPaused = false;
    SoundsHandler::resumeAll();
}
