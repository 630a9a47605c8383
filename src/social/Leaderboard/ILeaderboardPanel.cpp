/*
 * Binds a leaderboard panel to its scene nodes and runs its loading chain. After init, requestData
 * asks the subclass for the list, fills the top three places and looks for the player in the rows;
 * only when the player is not there do two more requests fetch the row and then its rank. The
 * chain ends in onAllDataLoaded or onDataLoadingFailed, which set the blanket and tell the
 * delegate. The answers hold the panel weakly, so one that arrives after the panel is gone does
 * nothing.
 */
#include "social/Leaderboard/ILeaderboardPanel.h"

#include <cstdlib>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "services/analytics/SHA256.h"
#include "social/Leaderboard/ILeaderboardPanelDelegate.h"
#include "social/Leaderboard/LeaderboardUnit.h"
#include "social/LeaderboardHandler.h"

namespace {

template <class T>
T* find(const engine::Node* parent, const char* name) {
    return UIChildCaster::findChildByNameRecursively<T>(parent, name);
}

}  // namespace

std::string ILeaderboardPanel::getDisplayName(const std::string& playerId) {
    return "PLAYER " + SHA256()(playerId).substr(0, 6);
}

ILeaderboardPanel::ILeaderboardPanel(PanelType type, int64_t count, const char* titleKey)
    : m_type(type), m_count(count), m_titleKey(titleKey) {
    ENGINE_SOFT_ASSERT(count > 0, "the leaderboard panel needs a positive row count");
}

bool ILeaderboardPanel::init(engine::Node* node) {
    if (!engine::Node::init() || node == nullptr) {
        return false;
    }
    engine::Node* root = find<engine::Node>(node, "rootNode");
    if (root == nullptr) {
        return false;
    }
    auto* background = find<engine::ui::ImageView>(root, "background");
    m_blanket = find<engine::Node>(root, "blanket");
    m_comingSoon = find<engine::Node>(root, "commingSoon");
    m_titleLabel = find<engine::ui::BitmapText>(root, "txtTitle");
    m_rankNodes[0] = find<engine::Node>(root, "firstRankNode");
    m_rankNodes[1] = find<engine::Node>(root, "secondRankNode");
    m_rankNodes[2] = find<engine::Node>(root, "thirdRankNode");
    engine::Node* rankNode = find<engine::Node>(root, "rankNode");
    // Each node is required, so the later methods use these pointers without checking them again.
    if (background == nullptr || m_blanket == nullptr || m_comingSoon == nullptr || m_titleLabel == nullptr ||
        m_rankNodes[0] == nullptr || m_rankNodes[1] == nullptr || m_rankNodes[2] == nullptr || rankNode == nullptr) {
        return false;
    }
    m_seeMore = find<engine::ui::Button>(rankNode, "btnSeeMore");
    // A missing button leaves its label null too, so the check below also covers m_seeMore.
    auto* seeMoreLabel = m_seeMore != nullptr ? find<engine::ui::BitmapText>(m_seeMore, "txtSeeMore") : nullptr;
    auto* yourRank = find<engine::ui::BitmapText>(rankNode, "txtYourRank");
    m_ownRankNumber = find<engine::ui::BitmapText>(rankNode, "txtYourRankNumber");
    if (seeMoreLabel == nullptr || yourRank == nullptr || m_ownRankNumber == nullptr) {
        return false;
    }
    m_blanket->setVisible(true);
    // One handler serves the background and the button, so a touch on either opens the details;
    // onSeeMorePressed tells them apart by the sender.
    const auto touched = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        onSeeMorePressed(sender, type);
    };
    background->setTouchEnabled(true);
    background->addTouchEventListener(touched);
    m_seeMore->addTouchEventListener(touched);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(seeMoreLabel, "LEADERBOARD/SEE_MORE", true);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(yourRank, "LEADERBOARD/YOUR_CURRENT_RANK", true);
    m_title = LocalizationHandler::getLocalizedValue(m_titleKey, 0);
    CommonModuleUtils::setCaptionAndFitBounds(m_titleLabel, m_title, true);
    return true;
}

void ILeaderboardPanel::requestData() {
    m_blanket->setVisible(true);
    // Weak, because the answer may come after the dialog has closed and the panel is gone.
    engine::WeakRef<ILeaderboardPanel> self(this);
    requestPlayersData([self](const std::vector<sLeaderboardData>& rows, bool success) {
        ILeaderboardPanel* panel = self.get();
        if (panel == nullptr) {
            return;
        }
        panel->m_playersDataLoaded = success;
        if (!success) {
            panel->onDataLoadingFailed(kCantLoadLeaderboard);
            return;
        }
        panel->onPlayersDataReceived(rows);
        panel->m_ownDataLoaded = panel->checkAndLoadOwnData(rows);
        // True when the player was among the rows. Otherwise the rank answer in
        // checkAndLoadOwnData does the reporting.
        if (panel->m_ownDataLoaded) {
            panel->onAllDataLoaded();
        }
    });
}

void ILeaderboardPanel::onPlayersDataReceived(const std::vector<sLeaderboardData>& rows) {
    m_players = rows;
    m_playersDataLoaded = true;
    for (size_t place = 0; place < 3; ++place) {
        // A short list hides the places it cannot fill: with two rows the third place disappears.
        m_rankNodes[place]->setVisible(rows.size() > place);
        if (rows.size() > place) {
            if (LeaderboardUnit* unit =
                    LeaderboardUnit::create(m_rankNodes[place], static_cast<int64_t>(place), rows[place], kUnitNameLength)) {
                addChild(unit);
            }
        }
    }
}

// Positions count from 0 here, so the first row gives position 0. When the player is not in the
// rows, the player's own row is loaded first, because the rank is asked for by its coins.
bool ILeaderboardPanel::checkAndLoadOwnData(const std::vector<sLeaderboardData>& rows) {
    const std::string& me = LeaderboardHandler::getCurrentPlayerId();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].playerId == me) {
            onOwnDataReceived(rows[i], static_cast<int64_t>(i));
            return true;
        }
    }
    engine::WeakRef<ILeaderboardPanel> self(this);
    LeaderboardHandler::loadPlayerData([self](LeaderboardHandler*, const sLeaderboardData* row, bool success) {
        ILeaderboardPanel* panel = self.get();
        if (panel == nullptr) {
            return;
        }
        if (!success || row == nullptr) {
            panel->onDataLoadingFailed(kCantRequestOwnRank);
            return;
        }
        const sLeaderboardData own = *row;  // the answer's row lives only during this call
        LeaderboardHandler::getPlayerRank(own.coins, [self, own](LeaderboardHandler*, int64_t rank) {
            ILeaderboardPanel* ranked = self.get();
            if (ranked == nullptr) {
                return;
            }
            // A rank of -1 means that the request failed; it must not reach the line that turns
            // ranks into positions.
            if (rank == -1) {
                ranked->onDataLoadingFailed(kCantRequestOwnRank);
                return;
            }
            // Ranks count from 1 and positions from 0: rank 57 is kept as position 56, and
            // onOwnDataReceived adds the 1 back for the label.
            ranked->onOwnDataReceived(own, rank - 1);
            ranked->m_ownDataLoaded = true;
            ranked->onAllDataLoaded();
        });
    });
    return false;
}

void ILeaderboardPanel::onOwnDataReceived(const sLeaderboardData& row, int64_t position) {
    m_ownRow = row;
    m_ownRankPosition = position;
    m_ownDataLoaded = true;
    const std::string ordinal = CommonModuleUtils::toUpper(TextUtils::makeOrdinalString(position + 1));
    CommonModuleUtils::setCaptionAndFitBounds(
        m_ownRankNumber,
        LocalizationHandler::getLocalizedValue("LEADERBOARD/YOUR_CURRENT_RANK_NUMBER", 1, ordinal.c_str()), true);
}

void ILeaderboardPanel::onDataLoadingFailed(const std::string& error) {
    m_blanket->setVisible(true);
    if (m_delegate != nullptr) {
        // The delegate call comes last, because the dialog closes and removes itself on an error.
        m_delegate->onRequestError(this, error);
    }
}

void ILeaderboardPanel::onAllDataLoaded() {
    // The blanket goes before the delegate is told, so a subclass that wants it back has to show
    // it after this method.
    m_blanket->setVisible(false);
    if (m_delegate != nullptr) {
        m_delegate->onAllDataLoaded(this);
    }
}

void ILeaderboardPanel::onSeeMorePressed(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Only the button shrinks under the finger; a touch on the background leaves the panel at its
    // size.
    if (sender == m_seeMore) {
        CommonModuleUtils::applyTouchEventScale(sender, type, 0.9f);
    }
    if (type != engine::ui::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    if (m_delegate != nullptr) {
        m_delegate->onShowDetails(this);
    }
}

// The callback runs before this method returns, so requestData can finish its whole chain inside
// one call.
void ILeaderboardPanel::simulateRequest(const PlayersDataCallback& callback) {
    std::vector<sLeaderboardData> rows(4);
    for (int i = 0; i < 3; ++i) {
        rows[i].playerId = "PLAYER" + std::to_string(i + 1);
        // The first row gets 10000000 to 10000999 coins and the third 30000000 to 30000999. The
        // long long factor keeps the product in 64 bits.
        rows[i].coins = 10000000LL * (i + 1) + lrand48() % 1000;
        rows[i].stars = i;
    }
    // The player's own id lets checkAndLoadOwnData find this row at position 3, shown as rank 4,
    // without asking the backend.
    rows[3].playerId = LeaderboardHandler::getCurrentPlayerId();
    rows[3].coins = 1000000;
    rows[3].stars = 1;
    callback(rows, true);
}
