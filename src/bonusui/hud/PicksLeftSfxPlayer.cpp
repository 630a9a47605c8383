#include "bonusui/hud/PicksLeftSfxPlayer.h"

#include <string>

#include "commonui/SoundsHandler.h"

void PicksLeftSfxPlayer::playSfxForCurrentPicks() {
    if (m_currentPicks < 1 || static_cast<size_t>(m_currentPicks) > m_sounds.size()) return;
    const PicksLeftSfxConfig& entry = m_sounds[static_cast<size_t>(m_currentPicks) - 1];
    // The second sound is copied into the callback: it may run after the HUD has gone.
    std::string second = entry.m_secondAudio;
    SoundsHandler::playSfxWithCallback(
        entry.m_firstAudio,
        [second](int, const std::string&) {
            if (!second.empty()) SoundsHandler::playSfx(second, false);
        },
        false);
}
