#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace engine {
class KeyValueStore;
}

namespace slothost {

// The player a run starts as, written into the store before the launch under the keys the game's
// own records read; what is not given stays as stored.
struct PlayerProfile {
    std::optional<int> stars;
    std::optional<double> xp;  // within the star level; the game caps it at the level's limit
    std::optional<long long> credits;
    // Days of play since the install, the launch's day the last of them: the install lies days - 1
    // days back, and every game that opens after days of play has counted the days before today,
    // in a row, up to the days it waits for. The launch counts today, as for any player.
    std::optional<int> days;

    bool empty() const { return !stars && !xp && !credits && !days; }
};

// Writes `profile` over `store` at `nowSeconds` (the engine clock), the day counts for the games
// of `dayWaits` (game: the days of play it opens after), and flushes the store; false when the
// store cannot be written.
bool writeProfile(const PlayerProfile& profile, const std::map<int, int>& dayWaits, int64_t nowSeconds,
                  engine::KeyValueStore& store);

}  // namespace slothost
