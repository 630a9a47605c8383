#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/Rand48.h"

struct JackpotModel;

// The jackpot of a simulation run, read from a jackpot file (game id 0). Each simulated win
// falls in the first minute by which the chance that another player has won reaches a draw of
// the simulator's own lrand48 sequence, so seeding it fixes the sequence of won amounts.
class JackpotSimulator {
public:
    // Reads and checks the file; on failure isValid() is false, getError() names the broken
    // rule and one log line names the file and the reason.
    explicit JackpotSimulator(const std::string& jackpotJson);

    bool isValid() const { return m_error.empty(); }
    const std::string& getError() const { return m_error; }

    int64_t simulateJackpot() const;
    // Restarts the draws of simulateJackpot as srand48 would restart lrand48.
    void seedDraws(long seed) { m_draws.seed(seed); }
    int64_t getMinJackpotValue() const;
    int64_t getMaxJackpotValue() const;
    const std::shared_ptr<JackpotModel>& getJackpotModel() const { return m_jackpotModel; }

    // The text as JSON under the jackpot file rules (JackpotParser); false with the first broken
    // rule's message in `error` (members stored before it stay stored).
    static bool parseJackpotText(const std::string& text, const std::shared_ptr<JackpotModel>& model, int gameId,
                                 std::string& error);

private:
    std::shared_ptr<JackpotModel> m_jackpotModel;
    std::string m_error;
    // A won amount is a draw; the simulator's answers are otherwise fixed by its file.
    mutable Rand48 m_draws;
};
