#pragma once

#include <map>
#include <memory>
#include <string>

#include "commands/Command.h"
#include "levelassets/GameModeOptionViewData.h"
#include "lobby/PickAGameCardInfo.h"

class GameMode;
class GameModeManager;

// When the next pending transition lets the player pick its game mode, shows one card per game
// mode it offers and makes the chosen one the transition's game mode. Any other next transition,
// or a choice that cannot be shown, lets the queue go on at once with the transition as it was.
class PickAGameModeCommand : public Command {
public:
    // Trigger tile id → game mode name → the card's view; must outlive the command.
    using OptionViews = std::map<int, std::map<std::string, GameModeOptionViewData>>;
    static constexpr size_t kMaxOptionalTexts = 3;

    PickAGameModeCommand(GameModeManager& gameModeManager, const OptionViews& optionViews);
    ~PickAGameModeCommand() override;

    PickAGameCardInfo createPickAGameCardInfo(const GameModeOptionViewData& view,
                                              const std::shared_ptr<GameMode>& gameMode) const;

protected:
    void virtualStart() override;

private:
    GameModeManager& m_gameModeManager;
    const OptionViews& m_optionViews;
};
