#pragma once

#include <string>

// Names of the alternative layouts inside a rewards panel, chosen by how many rewards it shows.
// No key sets them: the panel scenes are built with these names.
struct BonusGameRewardNodes {
    std::string m_oneRewardNode = "oneRewardNode";
    std::string m_twoRewardsNode = "twoRewardsNode";
    std::string m_threeRewardsNode = "threeRewardsNode";
    std::string m_fourRewardsNode = "fourRewardsNode";
    std::string m_fiveRewardsNode;  // no layout for five rewards
};
