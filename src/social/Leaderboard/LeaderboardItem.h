#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"
#include "social/Leaderboard/sLeaderboardData.h"

namespace engine::ui {
class BitmapText;
class ImageView;
}  // namespace engine::ui

// One row of the leaderboard's list: its place (a medal for the first three), coins and name.
class LeaderboardItem : public engine::Layer {
public:
    static constexpr const char* kScene = "LeaderCoinItem.csb";
    static constexpr size_t kNameLength = 20;

    // Null when the row's scene cannot be loaded or lacks its nodes.
    static LeaderboardItem* create(int64_t index, const sLeaderboardData& row);
    using engine::Layer::init;
    bool init(int64_t index, const sLeaderboardData& row);
    void setPlayerData(int64_t index, const sLeaderboardData& row);
    void setPlayerData(const sLeaderboardData& row);

protected:
    LeaderboardItem() = default;

private:
    engine::Node* m_root = nullptr;
    engine::ui::BitmapText* m_coins = nullptr;
    engine::ui::BitmapText* m_name = nullptr;
    engine::ui::BitmapText* m_rankNumber = nullptr;
    engine::ui::ImageView* m_photo = nullptr;
    engine::Node* m_medals[3] = {nullptr, nullptr, nullptr};
};
