#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "commonui/NodeCreation.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"
#include "social/Leaderboard/sLeaderboardData.h"

namespace engine::ui {
class BitmapText;
class Button;
class ImageView;
}  // namespace engine::ui

class ILeaderboardPanelDelegate;

// One panel of the leaderboard menu: a title, the top three places, the player's own rank and a
// see-more button. The panel loads its list, then finds the player in it or asks the backend for
// the player's rank, and reports to its delegate; it covers itself with its blanket while it
// loads or after an error. Main thread only.
class ILeaderboardPanel : public engine::Node {
public:
    enum class PanelType { MOST_COINS = 0, HIGHEST_LEVEL = 1, MOST_WINNING = 3 };
    using PlayersDataCallback = std::function<void(const std::vector<sLeaderboardData>& rows, bool success)>;

    static constexpr const char* kCantLoadLeaderboard = "CANT_LOAD_LEADERBOARD";
    static constexpr const char* kCantRequestOwnRank = "CANT_REQUEST_OWN_RANK";
    static constexpr const char* kClickSound = "btn-click";
    static constexpr int kUnitNameLength = 10;

    // A row's name as shown: never the raw device id, but "PLAYER " and the first six hex
    // digits of its SHA-256.
    static std::string getDisplayName(const std::string& playerId);

    // The title is the localized text of `titleKey`, set by init.
    ILeaderboardPanel(PanelType type, int64_t count, const char* titleKey);

    // Blanket shown, then the list is asked for.
    void requestData();
    // True when the player is in the rows; otherwise the player's row and rank are asked for.
    bool checkAndLoadOwnData(const std::vector<sLeaderboardData>& rows);
    // Four simulated rows at once, the player's last.
    void simulateRequest(const PlayersDataCallback& callback);
    void onSeeMorePressed(engine::Ref* sender, engine::ui::TouchEventType type);

    virtual void requestPlayersData(const PlayersDataCallback& callback) = 0;
    virtual void onPlayersDataReceived(const std::vector<sLeaderboardData>& rows);
    virtual void onOwnDataReceived(const sLeaderboardData& row, int64_t position);
    virtual void onDataLoadingFailed(const std::string& error);
    virtual void onAllDataLoaded();
    using engine::Node::init;
    virtual bool init(engine::Node* node);

    void setDelegate(ILeaderboardPanelDelegate* delegate) { m_delegate = delegate; }
    PanelType getPanelType() const { return m_type; }
    int64_t getRowCount() const { return m_count; }
    const std::string& getTitle() const { return m_title; }
    const sLeaderboardData& getOwnRow() const { return m_ownRow; }
    const std::vector<sLeaderboardData>& getPlayers() const { return m_players; }
    int64_t getOwnRankPosition() const { return m_ownRankPosition; }
    bool isOwnDataLoaded() const { return m_ownDataLoaded; }
    bool isPlayersDataLoaded() const { return m_playersDataLoaded; }
    engine::Node* getBlanket() const { return m_blanket; }

protected:
    // A new autoreleased panel of kind P over the node, or null when its init fails.
    template <class P>
    static P* createPanel(engine::Node* node, int64_t count) {
        engine::RefPtr<P> panel = NodeCreation::adopt(new (std::nothrow) P(count));
        if (!panel || !panel->init(node)) {
            return nullptr;
        }
        return NodeCreation::autoreleased(panel);
    }

    PanelType m_type;
    int64_t m_count;
    const char* m_titleKey;
    std::string m_title;
    ILeaderboardPanelDelegate* m_delegate = nullptr;
    engine::Node* m_blanket = nullptr;
    engine::Node* m_comingSoon = nullptr;
    engine::ui::Button* m_seeMore = nullptr;
    engine::Node* m_rankNodes[3] = {nullptr, nullptr, nullptr};
    engine::ui::BitmapText* m_titleLabel = nullptr;
    engine::ui::BitmapText* m_ownRankNumber = nullptr;
    sLeaderboardData m_ownRow;
    std::vector<sLeaderboardData> m_players;
    int64_t m_ownRankPosition = -1;
    bool m_ownDataLoaded = false;
    bool m_playersDataLoaded = false;
};
