#pragma once

#include <memory>

#include "commands/popups/TemplatePopupCommand.h"

class GameModeManager;
class SoundEngine;
struct TriggerTransition;

// The free-spins announcement, with the level's free-spins popup sound. Direct: the free-spin
// mode that this spin started or resumed, with its count. Otherwise the pending hidden-selection
// transition about to be chosen: its count when the chest pick chooses something else, a blank
// when the pick chooses the count itself. Completes when the announcement has played.
class FreeSpinPopupCommand : public TemplatePopupCommand {
public:
    static constexpr const char* kTextKey = "TEXT_FREE_SPIN_AMOUNT/TEXT2";

    FreeSpinPopupCommand(const SoundEngine& soundEngine, const GameModeManager& gameModeManager, bool direct);
    ~FreeSpinPopupCommand() override;

    // The transition to announce; null when a direct announcement finds no starting or resuming
    // transition.
    std::shared_ptr<TriggerTransition> getProperTriggerTransition() const;

protected:
    void virtualStart() override;

private:
    std::string countText(const TriggerTransition& transition) const;

    const SoundEngine& m_soundEngine;
    const GameModeManager& m_gameModeManager;
    bool m_direct;
};
