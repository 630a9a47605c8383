#include "bonusengine/simulation/BonusGameSimulator.h"

#include <string>

#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/simulation/BonusRoundPlay.h"
#include "engine/base/Assert.h"

GenericBonusGameOutput BonusGameSimulator::play(const std::vector<GenericBonusGameData>& rounds, int64_t bet,
                                                int32_t levelIndex, IBonusJackpotSource& jackpotSource) {
    GenericBonusGameOutput output;
    // A simulation plays a bonus game every few dozen spins, one at a time on each thread: the
    // rounds' lists keep their room from game to game.
    thread_local BonusRoundPlay::Storage storage;
    const auto roundCount = static_cast<int32_t>(rounds.size());
    for (int32_t round = rounds.empty() ? -1 : 0;;) {
        GAME_ASSERT(output.getRoundsPlayed() <= roundCount,
                    "Rounds played cannot be more then the number of rounds defined");
        if (round == -1) {
            break;
        }
        GAME_ASSERT(round < roundCount, "Cannot play Round that is out of bounds");
        BonusRoundPlay play(rounds[static_cast<size_t>(round)], bet, levelIndex, output, jackpotSource, storage);
        for (int32_t picks = 1; play.canDrawSlot(); ++picks) {
            GAME_ASSERT(picks <= kMaxPicksPerRound,
                        "A bonus round did not end within " + std::to_string(kMaxPicksPerRound) + " picks");
            if (play.pick(play.drawSlot())) {
                break;
            }
        }
        // A selector run dry ends the round as if its picks were used up.
        play.finish();
        round = BonusRoundRules::getNextRoundToPlay(output);
    }
    return output;
}
