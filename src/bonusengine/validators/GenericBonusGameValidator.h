#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"

// Checks a parsed list of rounds for what the round strategies cannot play: repeated boxes, too
// many rewards on one box, settings that make no sense for a round's type, last-round boxes
// pointing further, transition rewards in the wrong kind of game, next rounds that do not lie
// ahead, and pick sequences that could grant more picks than a round has boxes. Every finding
// is a configuration rule (core/ConfigRule.h). Stateless.
class GenericBonusGameValidator {
public:
    using Rounds = std::vector<GenericBonusGameData>;
    using Boxes = std::vector<BonusGameBox>;
    using BoxFilter = bool (GenericBonusGameValidator::*)(const BonusGameBox&) const;
    using BoxAction = std::function<void(const BonusGameBox&)>;

    void validateGenericBonusGame(const Rounds& rounds, bool isTransition);

    void validateRoundData(const GenericBonusGameData& round) const;
    void validateLastRoundBoxes(const Boxes& boxes) const;
    void validateTransitionBonusGame(const Rounds& rounds);
    void validateNonTransitionBonusGame(const Rounds& rounds);
    // Every "LevelUp" names a round after its own and inside the game.
    void validateLevelUpTargets(const Rounds& rounds) const;

    // The pick exploration from one round with the picks carried into it.
    void exploreGameRound(const Rounds& rounds, int roundIndex, int carriedPicks);
    void exploreGameRoundPlayerPicks(const Rounds& rounds, int roundIndex, int carriedPicks);
    // Calls `action` for every box, in order, that `filter` accepts.
    void exploreBoxes(const Boxes& boxes, BoxFilter filter, const BoxAction& action) const;

    bool filterExtraPicksBoxes(const BonusGameBox& box) const;
    bool filterNextRoundPicks(const BonusGameBox& box) const;
    bool filterExtraPicksNoComplete(const BonusGameBox& box) const;
    bool filterNextRoundPicksNoExtraPickAndNoComplete(const BonusGameBox& box) const;
    bool filterLevelUpBoxes(const BonusGameBox& box) const;
    bool filterCompleteBoxes(const BonusGameBox& box) const;
    bool filterAllBoxes(const BonusGameBox& box) const;

private:
    using Explored = std::set<std::pair<int, int>>;

    // The exploration on rounds whose boxes are already sorted; a (round, carried picks) pair
    // explored once is never explored again, so a file cannot make the walk exponential.
    void explore(const Rounds& sortedRounds, int roundIndex, int carriedPicks, Explored& explored);
    void explorePlayerPicks(const Rounds& sortedRounds, int roundIndex, int carriedPicks, Explored& explored);
    static Rounds sortedByNextRoundPicks(const Rounds& rounds);
};
