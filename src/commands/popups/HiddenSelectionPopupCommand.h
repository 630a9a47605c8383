#pragma once

#include <map>
#include <string>

#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "level/modes/GameModeProperty.h"

class GameModeManager;

// The chest pick of a pending hidden-selection transition: the player opens one of five chests
// and its prize (free spins, multiplier or experience multiplier) goes into the game mode the
// transition starts next. Completes after the pick; at once when no hidden selection waits.
class HiddenSelectionPopupCommand : public Command {
public:
    static const std::map<GameModeProperty::Type, std::string> m_hiddenSelectionRewardTypeToMessageKeyMap;
    static constexpr size_t kRewardCount = 5;

    explicit HiddenSelectionPopupCommand(GameModeManager& gameModeManager);
    ~HiddenSelectionPopupCommand() override;

    // The localized message for a reward type; only the three mapped types have one.
    std::string getMessageByRewardType(GameModeProperty::Type type) const;

protected:
    void virtualStart() override;

private:
    GameModeManager& m_gameModeManager;
    CallbackGuard m_guard;
};
