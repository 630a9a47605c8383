/*
 * Opens the bonus start popup with the base class's close callback, then plays the popup sound
 * named by the level; virtualStart itself never calls complete().
 */
#include "commands/popups/BonusGamePopupCommand.h"

#include "commonui/SoundsHandler.h"
#include "commonui/TemplatePopup.h"
#include "commonui/BonusStartPopup.h"
#include "levelassets/SoundEngine.h"

BonusGamePopupCommand::BonusGamePopupCommand(const SoundEngine& soundEngine) : m_soundEngine(soundEngine) {}

BonusGamePopupCommand::~BonusGamePopupCommand() = default;

void BonusGamePopupCommand::virtualStart() {
    showOwnPopup(TemplatePopup::createGameModeBonusStartPopup(closeCallback()));
    SoundsHandler::playSfx(m_soundEngine.getPopupSoundNames().bonusPopUp, false);
}
