#pragma once

#include <cstdint>

class BonusGameRoundLayer;

// Told by a round layer about its round: the bonus game layer listens and switches rounds.
class IBonusGameRoundDelegate {
public:
    virtual ~IBonusGameRoundDelegate() = default;
    virtual void onRoundStarted(BonusGameRoundLayer* roundLayer) = 0;
    // `nextRound` is -1 when the game is over.
    virtual void onRoundFinished(BonusGameRoundLayer* roundLayer, int32_t nextRound) = 0;
    // `audioId` is invalid when the round has no music of its own.
    virtual void onRoundBgMusicStarted(BonusGameRoundLayer* roundLayer, int32_t audioId) = 0;
    // `audioId` is still valid only when the round left its music playing for the game to take.
    virtual void onRoundBgMusicEnded(BonusGameRoundLayer* roundLayer, int32_t audioId, int32_t nextRound) = 0;
};
