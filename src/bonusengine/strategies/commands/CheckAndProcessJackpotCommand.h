#pragma once

#include <cstdint>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

struct BonusGameBox;
class GenericBonusGameOutput;
class IBonusJackpotSource;

namespace engine {
class Node;
}

// A won jackpot box pays the level's current jackpot once the win animation has played; the
// index only decides that it runs. With `pauseSounds` the round's sounds wait meanwhile. A level
// without a jackpot is outside content: reported, and the command ends without paying.
class CheckAndProcessJackpotCommand : public IBonusGameCommand {
public:
    static constexpr const char* kNotConfiguredError = "jackpot is not configured for this level";

    // `box`, `output` and `source` outlive the command.
    CheckAndProcessJackpotCommand(engine::Node* parentNode, int32_t levelId, const BonusGameBox& box,
                                  GenericBonusGameOutput& output, IBonusJackpotSource& source, bool pauseSounds);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;
    void onCancelled() override;

private:
    void resumeSounds();

    engine::WeakRef<engine::Node> m_parentNode;
    int32_t m_levelId;
    const BonusGameBox& m_box;
    GenericBonusGameOutput& m_output;
    IBonusJackpotSource& m_source;
    bool m_pauseSounds;
    bool m_soundsPaused = false;
    bool m_paid = false;
};
