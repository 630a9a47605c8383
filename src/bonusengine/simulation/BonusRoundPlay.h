#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/WeightedRandomSelector.h"

class IBonusJackpotSource;

// One bonus round played without a screen, pick by pick, by BonusRoundRules: what the round's
// strategy does between the grid's pick and the end of the round, minus the animations.
// Construction enters the round; the caller picks until a pick reports the end (or no slot can
// be drawn), then finishes it.
class BonusRoundPlay {
public:
    // The round's lists: one who plays many rounds hands the same storage to each in turn, so
    // that they keep their room.
    struct Storage {
        BonusRoundRules::Slots slots;
        std::vector<bool> opened;
        std::vector<bool> claimed;
        BonusRoundRules::SlotIndices picked;
        BonusRoundRules::SlotIndices winnings;
        BonusRoundRules::SlotIndices toApply;
    };

    // `round`, `output` and `jackpotSource` outlive the play.
    BonusRoundPlay(const GenericBonusGameData& round, int64_t bet, int32_t levelIndex, GenericBonusGameOutput& output,
                   IBonusJackpotSource& jackpotSource);
    // The same with the lists in `storage`, which outlives the play and serves no other at once.
    BonusRoundPlay(const GenericBonusGameData& round, int64_t bet, int32_t levelIndex, GenericBonusGameOutput& output,
                   IBonusJackpotSource& jackpotSource, Storage& storage);
    BonusRoundPlay(const BonusRoundPlay&) = delete;
    BonusRoundPlay& operator=(const BonusRoundPlay&) = delete;

    // A slot can be drawn: always on the pick rounds while a slot is closed; on the weighted
    // rounds while the selector has an entry of positive weight.
    bool canDrawSlot() const;
    // The slot the round's player opens next: a closed one drawn uniformly on the pick, until-over
    // and match rounds (the boxes look alike), the selector's draw on the others.
    int32_t drawSlot();
    // Picks `slot`, opens it and applies what it wins; true when the round is over.
    bool pick(int32_t slot);
    // The end of the round: its collected outcome multiplier, one more round played.
    void finish();

    const BonusRoundRewardValues& getValues() const { return m_values; }
    bool hasMatch() const { return m_hasMatch; }
    bool isOpened(int32_t slot) const { return m_storage.opened[static_cast<size_t>(slot)]; }
    int32_t getClosedCount() const { return m_closedCount; }

private:
    void open(int32_t slot);

    const GenericBonusGameData& m_round;
    const int64_t m_bet;
    const int32_t m_levelIndex;
    GenericBonusGameOutput& m_output;
    IBonusJackpotSource& m_jackpotSource;
    // Empty unless the play was handed no storage.
    Storage m_ownStorage;
    Storage& m_storage;
    const BonusRoundRules::Slots& m_slots;
    int32_t m_closedCount;
    std::optional<WeightedRandomSelector> m_selector;
    BonusRoundRewardValues m_values;
    bool m_hasMatch = false;
};
