/*
 * Keeps the settings for popups, spin-based rigging, coin-based rigging and the player type
 * together and hands them out without setters. The two datum getters and the list getter return
 * references into the object, so a caller that outlives it needs a copy.
 */
#pragma once

#include <vector>

#include "spin/rigging/CoinBasedRiggingDatum.h"
#include "spin/rigging/PlayerType.h"
#include "spin/rigging/SpinBasedRiggingDatum.h"

// The parsed "data/RiggingData.json". A plain value.
class RiggingConfiguration {
public:
    // At most one configured player type.
    RiggingConfiguration(int spinsBetweenPlayerTypeChoicePopups, SpinBasedRiggingDatum spinBasedRiggingDatum,
                         CoinBasedRiggingDatum coinBasedRiggingDatum, std::vector<PlayerType> playerTypeConfiguration);

    int getSpinsBetweenPlayerTypeChoicePopups() const { return m_spinsBetweenPlayerTypeChoicePopups; }
    const SpinBasedRiggingDatum& getSpinBasedRiggingDatum() const { return m_spinBasedRiggingDatum; }
    const CoinBasedRiggingDatum& getCoinBasedRiggingDatum() const { return m_coinBasedRiggingDatum; }
    bool isPlayerTypeConfigured() const { return !m_playerTypeConfiguration.empty(); }
    // Only when isPlayerTypeConfigured().
    PlayerType getPlayerType() const;
    const std::vector<PlayerType>& getPlayerTypeConfigurion() const;

private:
    int m_spinsBetweenPlayerTypeChoicePopups;
    SpinBasedRiggingDatum m_spinBasedRiggingDatum;
    CoinBasedRiggingDatum m_coinBasedRiggingDatum;
    // Zero or one entry, checked in the constructor; getPlayerType() reads the first.
    std::vector<PlayerType> m_playerTypeConfiguration;
};
