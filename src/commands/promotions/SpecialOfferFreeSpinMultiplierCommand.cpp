/*
 * Holds a place in the command sequence without work of its own: starting it completes it in the
 * same call, so the queue moves straight on.
 */
#include "commands/promotions/SpecialOfferFreeSpinMultiplierCommand.h"

SpecialOfferFreeSpinMultiplierCommand::SpecialOfferFreeSpinMultiplierCommand(const GameModeManager& gameModeManager,
                                                                             SpecialOfferBadgeManager& badgeManager)
    : m_gameModeManager(gameModeManager), m_badgeManager(badgeManager) {}

SpecialOfferFreeSpinMultiplierCommand::~SpecialOfferFreeSpinMultiplierCommand() = default;

void SpecialOfferFreeSpinMultiplierCommand::virtualStart() { complete(); }
