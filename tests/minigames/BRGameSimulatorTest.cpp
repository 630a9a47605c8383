/*
 * Compares the card game's shuffle with one worked out by hand and plays many simulated rounds
 * from repeatable seeds. The fixture hands out device seeds from its own twister and resets the
 * simulator's generator around each test, so the first shuffle or draw of a test takes the first
 * seed of that sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "minigames/MiniGameRandom.h"
#include "minigames/blackred/BRGameSimulator.h"

namespace {

// Device seeds from a fixed sequence, and the deck's twister seeded afresh from it.
class BRGameSimulatorTest : public ::testing::Test {
protected:
    // The source goes in before the reset, so the generator's next seeding reads m_seeds.
    BRGameSimulatorTest() {
        engine::Random::setDeviceSeedSource([this] { return static_cast<uint32_t>(m_seeds()); });
        BRGameSimulator::resetGenerator();
    }
    // The source captures this fixture, so it must be gone before m_seeds is destroyed.
    ~BRGameSimulatorTest() override {
        BRGameSimulator::resetGenerator();
        engine::Random::setDeviceSeedSource(nullptr);
    }

private:
    std::mt19937 m_seeds{77};
};

TEST_F(BRGameSimulatorTest, TheShuffleIsTheMiniGamesShuffleOfOneTwisterSeededOnce) {
    std::mt19937 seeds(77);
    // One twister serves all three rounds: a simulator that reseeded for each shuffle would
    // already differ in round 1.
    std::mt19937 twister(static_cast<uint32_t>(seeds()));
    for (int round = 0; round < 3; ++round) {
        std::vector<int> expected = BRGameSimulator::orderedDeck();
        for (size_t i = 0; i + 1 < expected.size(); ++i) {
            const double left = static_cast<double>(expected.size() - i);
            // The partner comes from the cards not yet placed, the current one included: at i =
            // 50, left is 2 and the offset 0 or 1.
            std::swap(expected[i], expected[i + static_cast<size_t>(left * std::generate_canonical<double, 53>(twister))]);
        }
        std::vector<int> deck = BRGameSimulator::orderedDeck();
        BRGameSimulator::shuffleCards(deck);
        EXPECT_EQ(deck, expected) << "round " << round;
    }
}

TEST_F(BRGameSimulatorTest, APlayPaysAProductOfItsRightGuessesOrNothingAndDrawsEveryChoice) {
    std::set<int> choices;
    // Seven hundred draws give each of the seven choices about a hundred chances to appear.
    for (int draw = 0; draw < 700; ++draw) {
        const int choice = static_cast<int>(BRGameSimulator::getUserInput());
        ASSERT_GE(choice, 1);
        ASSERT_LE(choice, 7);
        choices.insert(choice);
    }
    EXPECT_EQ(choices.size(), 7u);
    bool won = false;
    for (int play = 0; play < 200; ++play) {
        std::vector<int> deck;
        const int64_t factor = BRGameSimulator::simulate(deck);
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 52u);
        // 0 after a wrong guess, else 2 per right colour and 4 per right suit: a power of two.
        EXPECT_TRUE(factor == 0 || (factor & (factor - 1)) == 0) << factor;
        // A factor of 1 passes the power-of-two test but doesn't count as a win.
        won = won || factor > 1;
    }
    EXPECT_TRUE(won);
}

}  // namespace
