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

// The jackpot as the celebration showed it: a progressive jackpot may grow, or be taken away by
// a new jackpot list, while the celebration plays, and the box pays what the player saw.
class ShownJackpot final : public IBonusJackpotSource {
public:
    ShownJackpot(IBonusJackpotSource& source, int64_t amount) : m_source(source), m_amount(amount) {}
    bool isJackpotConfigured(int32_t /*levelId*/) const override { return true; }
    int64_t getCurrentJackpotValue(int32_t /*levelId*/) override { return m_amount; }
    void restartJackpot(int32_t levelId) override {
        if (m_source.isJackpotConfigured(levelId)) m_source.restartJackpot(levelId);
    }

private:
    IBonusJackpotSource& m_source;
    int64_t m_amount;
};
}  // namespace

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
    // A celebration that cannot be made ends at once, and may also leave nothing on the parent:
    // the box pays once whichever way the end comes.
    const Callback pay = guard([this, amount] {
        if (m_paid) return;
        m_paid = true;
        ShownJackpot shown(m_source, amount);
        BonusRoundRules::applyJackpot(m_levelId, m_box, m_output, shown);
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
