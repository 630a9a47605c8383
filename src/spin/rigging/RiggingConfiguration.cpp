/*
 * Takes over the parsed rigging values and guards the rule that the player type list has at most
 * one entry. The list acts as an optional value: empty means that no player type was configured.
 */
#include "spin/rigging/RiggingConfiguration.h"

#include <utility>

#include "engine/base/Assert.h"

RiggingConfiguration::RiggingConfiguration(int spinsBetweenPlayerTypeChoicePopups,
                                           SpinBasedRiggingDatum spinBasedRiggingDatum,
                                           CoinBasedRiggingDatum coinBasedRiggingDatum,
                                           std::vector<PlayerType> playerTypeConfiguration)
    : m_spinsBetweenPlayerTypeChoicePopups(spinsBetweenPlayerTypeChoicePopups),
      m_spinBasedRiggingDatum(std::move(spinBasedRiggingDatum)),
      m_coinBasedRiggingDatum(std::move(coinBasedRiggingDatum)),
      m_playerTypeConfiguration(std::move(playerTypeConfiguration)) {
    // The member is checked because the parameter has already been moved from at this point.
    GAME_ASSERT(m_playerTypeConfiguration.size() <= 1, "playerTypeConfiguration.size() <= 1");
}

PlayerType RiggingConfiguration::getPlayerType() const {
    // front() on an empty vector is undefined behaviour, so callers ask isPlayerTypeConfigured()
    // first.
    GAME_ASSERT(isPlayerTypeConfigured(), "Player type can be acquired if configured");
    return m_playerTypeConfiguration.front();
}

const std::vector<PlayerType>& RiggingConfiguration::getPlayerTypeConfigurion() const {
    GAME_ASSERT(m_playerTypeConfiguration.size() <= 1, "playerTypeConfiguration.size() <= 1");
    return m_playerTypeConfiguration;
}
