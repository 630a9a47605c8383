#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"
#include "social/Leaderboard/sLeaderboardData.h"

namespace engine::ui {
class BitmapText;
class ImageView;
}  // namespace engine::ui

// The player's own row under the leaderboard's list: name, rank and coins, the photo in a
// round frame.
class LeaderboardRankItem : public engine::Layer {
public:
    static constexpr size_t kNameLength = 16;

    // Null when the node lacks the row's labels or photos.
    static LeaderboardRankItem* create(engine::Node* node);
    using engine::Layer::init;
    bool init(engine::Node* node);
    // `position` counts from 0.
    void setPlayerData(const sLeaderboardData& row, int64_t position);

protected:
    LeaderboardRankItem() = default;

private:
    engine::ui::BitmapText* m_name = nullptr;
    engine::ui::BitmapText* m_rank = nullptr;
    engine::ui::BitmapText* m_coins = nullptr;
    engine::ui::ImageView* m_photo = nullptr;
};
