#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "minigames/DuziZeviData.h"

// The rules of the card-flip bonus: dealing a card-flip level, matching turned cards, the reward
// range of a level and a whole game played headless. Card-flip levels count from 1.
class DuziZeviBonusGameSimulator {
public:
    static constexpr int kBoardSize = 12;  // cards shown per deal
    static constexpr int kBuiltInLevelCount = 3;

    // The card values of a level: the data's list, or the built-in set when the data is empty
    // (levels 1 to 3; none above).
    static std::vector<int32_t> levelValues(int level, const DuziZeviData& data);
    // How many card-flip levels a game can walk.
    static int levelCount(const DuziZeviData& data);

    // Turns card `cardIndex`: -1 (higher-win pair), 0 (no win) or the multiplier of a matched
    // pair; a match pairs with the lowest earlier turned card of the same value.
    static int32_t findWin(int cardIndex, std::vector<bool>& turned, const std::vector<int32_t>& cards,
                           std::array<int, 2>& pair);
    // A card of the board not yet turned, drawn from a fresh twister per draw.
    static int getUserInput(const std::vector<bool>& turned);
    // The lowest and highest multiplier of a level; 0 and 0 when it has none.
    static void getMinMaxRewardForLevel(int level, int64_t& min, int64_t& max, const DuziZeviData& data);
    // Deals a level: its values shuffled, none turned.
    static void selectAndShuffleCards(int level, std::vector<bool>& turned, std::vector<int32_t>& cards,
                                      const DuziZeviData& data);
    // A whole game: (coins, gems). The loaded data always ends on a multiplier; gems are 0 as in
    // the live game.
    static std::pair<int64_t, int64_t> simulate(int64_t bet, const DuziZeviData& data);

    // The next deal reseeds the shared deal generator, as at process start.
    static void resetGenerator();
};
