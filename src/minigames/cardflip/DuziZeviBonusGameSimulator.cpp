/*
 * Deals, matches and plays out card-flip levels without a view. simulate walks the levels from 1:
 * selectAndShuffleCards deals one, then getUserInput picks cards and findWin turns them until two
 * turned values agree. A pair of -1 leads on to the next level, while a positive pair ends the
 * game and pays. The caller owns the card values and the turned flags, two lists that share their
 * indexes; the deal generator is the one state kept between calls.
 */
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"

#include <algorithm>
#include <cmath>

#include "minigames/MiniGameRandom.h"

namespace {

const std::array<std::array<int32_t, 12>, 3> kBuiltInLevels = {{
    {-1, -1, -1, -1, 2, 2, 3, 3, 4, 4, 5, 5},
    {-1, -1, -1, -1, 3, 3, 6, 6, 8, 8, 10, 10},
    {6, 6, 8, 8, 9, 9, 11, 11, 12, 12, 15, 15},
}};

// One generator per thread, so deals on different threads share no state and resetGenerator
// reaches just the calling thread's.
SharedTwister& dealTwister() {
    thread_local SharedTwister twister;
    return twister;
}

}  // namespace

std::vector<int32_t> DuziZeviBonusGameSimulator::levelValues(int level, const DuziZeviData& data) {
    if (data.empty()) {
        if (level < 1 || level > kBuiltInLevelCount) {
            return {};
        }
        const auto& values = kBuiltInLevels[static_cast<size_t>(level - 1)];
        return {values.begin(), values.end()};
    }
    if (level < 1 || static_cast<size_t>(level) > data.levels.size()) {
        return {};
    }
    return data.levels[static_cast<size_t>(level - 1)];
}

int DuziZeviBonusGameSimulator::levelCount(const DuziZeviData& data) {
    return data.empty() ? kBuiltInLevelCount : static_cast<int>(data.levels.size());
}

int32_t DuziZeviBonusGameSimulator::findWin(int cardIndex, std::vector<bool>& turned,
                                            const std::vector<int32_t>& cards, std::array<int, 2>& pair) {
    // Both lists need an entry for each of the twelve board places. With values 2, -1, 2, turning
    // card 0 returns 0; turning card 2 then finds card 0, sets pair to {2, 0} and returns 2.
    // Without a match pair keeps its old content.
    turned[static_cast<size_t>(cardIndex)] = true;
    const int32_t value = cards[static_cast<size_t>(cardIndex)];
    for (int i = 0; i < kBoardSize; ++i) {
        if (i == cardIndex || !turned[static_cast<size_t>(i)]) {
            continue;
        }
        if (cards[static_cast<size_t>(i)] == value) {
            pair = {cardIndex, i};
            return value;
        }
    }
    return 0;
}

int DuziZeviBonusGameSimulator::getUserInput(const std::vector<bool>& turned) {
    int index = 0;
    // Redraws until an unturned card comes up, so at least one must be left; simulate keeps to
    // this with at most twelve picks per deal.
    do {
        index = static_cast<int>(std::floor(freshCanonical() * kBoardSize));
    } while (turned[static_cast<size_t>(index)]);
    return index;
}

void DuziZeviBonusGameSimulator::getMinMaxRewardForLevel(int level, int64_t& min, int64_t& max,
                                                         const DuziZeviData& data) {
    min = 0;
    max = 0;
    for (int32_t value : levelValues(level, data)) {
        if (value <= 0) {
            continue;
        }
        // A min of 0 stands for "none yet", which works because only positive values get here.
        // Built-in level 1 gives 2 and 5.
        min = min == 0 ? value : std::min<int64_t>(min, value);
        max = std::max<int64_t>(max, value);
    }
}

void DuziZeviBonusGameSimulator::selectAndShuffleCards(int level, std::vector<bool>& turned,
                                                       std::vector<int32_t>& cards, const DuziZeviData& data) {
    cards = levelValues(level, data);
    turned.assign(cards.size(), false);
    if (cards.size() < 2) {
        return;
    }
    for (size_t p = 0; p + 1 < cards.size(); ++p) {
        const size_t n = cards.size() - p;
        // The card for place p comes from the n cards not yet placed, itself included. With p = 9
        // of 12, n is 3, and a draw of 0.5 gives offset 1, swapping cards 9 and 10.
        const size_t offset = static_cast<size_t>(std::floor(static_cast<double>(n) * dealTwister().canonical()));
        std::swap(cards[p], cards[p + offset]);
    }
}

std::pair<int64_t, int64_t> DuziZeviBonusGameSimulator::simulate(int64_t bet, const DuziZeviData& data) {
    std::vector<bool> turned;
    std::vector<int32_t> cards;
    std::array<int, 2> pair = {0, 0};
    int32_t result = 0;
    for (int level = 1; level <= levelCount(data); ++level) {
        selectAndShuffleCards(level, turned, cards, data);
        if (cards.size() < static_cast<size_t>(kBoardSize)) {
            break;  // unchecked data: no board to play
        }
        // Clears the -1 of the level before, which would otherwise stop the pick loop at once.
        result = 0;
        for (int pick = 0; pick < kBoardSize && result == 0; ++pick) {
            result = findWin(getUserInput(turned), turned, cards, pair);
        }
        if (result > 0) {
            break;
        }
    }
    // A -1 left by the last level pays nothing. The multiplier is widened first, so the product is
    // formed in 64 bits.
    return {result > 0 ? static_cast<int64_t>(result) * bet : 0, 0};
}

void DuziZeviBonusGameSimulator::resetGenerator() { dealTwister().reset(); }
