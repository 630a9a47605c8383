#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/config/PicksLeftSfxConfig.h"

// The sounds that announce how many picks are left: entry k of the HUD's list (from 1) belongs
// to the moment k picks are left, its second sound following the first. Counts the list does
// not cover, unlimited picks among them, stay silent.
class PicksLeftSfxPlayer {
public:
    // Keeps a reference: the list belongs to the HUD's assets, which outlive the player.
    explicit PicksLeftSfxPlayer(const std::vector<PicksLeftSfxConfig>& sounds) : m_sounds(sounds) {}
    virtual ~PicksLeftSfxPlayer() = default;

    virtual void playSfxForCurrentPicks();

    void setCurrentPicks(int32_t picks) { m_currentPicks = picks; }
    int32_t getCurrentPicks() const { return m_currentPicks; }

private:
    const std::vector<PicksLeftSfxConfig>& m_sounds;
    int32_t m_currentPicks = 0;  // set by the HUD before every play
};
