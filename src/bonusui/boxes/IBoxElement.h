#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bonusengine/ui/BasicCSBElement.h"

struct BonusGameBox;
struct BonusGameBoxAssetsConfig;
struct BonusGameRoundAssetsConfig;
class IBoxElementListener;
class IBoxRewardElement;

namespace engine::ui {
class Layout;
}

// One slot of a bonus grid: the box kind's scene, the visuals of the logic box's rewards stacked
// inside it and the panel the player taps. It keeps whether it is still closed, opened or shows
// its reward unpicked, and plays the open, highlight, flash and reveal animations with their
// sounds. The kinds (the pickable box and the boxes of wheels, reels and automatic picks) build
// on it; the logic box and the assets belong to the round and outlive the box.
class IBoxElement : public BasicCSBElement {
public:
    enum class eBoxState {
        closed = 0,
        opened = 1,
        revealed = 3,
    };

    // --- Life cycle ------------------------------------------------------------------------
    using BasicCSBElement::init;
    // Loads the box kind's scene and looks up "rootNode", the reward node under it and the touch
    // panel; a missing node is only logged here; the kinds say which they need.
    bool init() override;

    // --- What the grid and the commands ask of a box -----------------------------------------
    // Shows the reward without a pick: the box stays revealed.
    virtual void revealReward(std::function<void()> done);
    // Hands the pick to the listener.
    virtual void pickBox();
    // `openedWithoutPick`: the game, not the player, opens it (win-all opens the rest). `done`
    // runs at the end of "Open", where the box then rests.
    virtual void openBox(std::function<void()> done, bool openedWithoutPick);
    virtual void highlightBox(std::function<void()> done);
    virtual void flashBox(std::function<void()> done);

    // The visuals of what `box` gives, in the order a box stacks them (free spins lowest, the
    // completes-round mark on top); not yet placed. Coins are those the outcome adds for the
    // same box, so that the box shows what the player gets.
    std::vector<IBoxRewardElement*> buildRewards(const BonusGameBox& box,
                                                 const BonusGameRoundAssetsConfig& roundAssets) const;

    // --- State -------------------------------------------------------------------------------
    eBoxState getState() const { return m_state; }
    int64_t getBet() const { return m_bet; }
    const BonusGameBox& getBox() const { return *m_box; }
    const BonusGameBoxAssetsConfig& getAssets() const { return *m_assets; }
    bool isOpenedWithoutPick() const { return m_openedWithoutPick; }
    // The grid's gate for taps on this box.
    bool isPickable() const { return m_pickable; }
    void setPickable(bool pickable) { m_pickable = pickable; }
    void setListener(IBoxElementListener* listener) { m_listener = listener; }
    IBoxElementListener* getListener() const { return m_listener; }

    // --- Nodes -------------------------------------------------------------------------------
    const std::vector<IBoxRewardElement*>& getRewardElements() const { return m_rewardElements; }
    engine::Node* getRootNode() const { return m_rootNode; }
    // Holds the reward visuals; what a reward's flight to the HUD carries a copy of.
    engine::Node* getRewardsNode() const { return m_rewardsNode; }
    engine::ui::Layout* getTouchPanel() const { return m_touchPanel; }
    // Half the angle of a wheel sector box; 0 for every other kind.
    float getSectorHalfAngle() const { return m_sectorHalfAngle; }

protected:
    IBoxElement() = default;
    // What a kind is constructed with, before its own init.
    void setUp(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& assets);
    void setSectorHalfAngle(float radians) { m_sectorHalfAngle = radians; }

    // The nodes every box scene needs, "rootNode" and the touch panel; false after the content
    // error when one is missing.
    bool requireBoxNodes() const;
    // The box takes its touch panel's size, with its scene centred in it.
    void centreOnTouchPanel();

    // Plays `animation` once; at its last frame the box rests on it and `done` runs.
    void playAndRest(const std::string& animation, std::function<void()> done);

    int64_t m_bet = 0;
    eBoxState m_state = eBoxState::closed;
    const BonusGameBox* m_box = nullptr;
    const BonusGameBoxAssetsConfig* m_assets = nullptr;
    bool m_openedWithoutPick = false;
    bool m_pickable = true;
    std::vector<IBoxRewardElement*> m_rewardElements;  // children of the rewards node
    engine::Node* m_rootNode = nullptr;                 // in the scene
    engine::Node* m_rewardsNode = nullptr;              // in the scene
    engine::ui::Layout* m_touchPanel = nullptr;         // in the scene
    IBoxElementListener* m_listener = nullptr;          // the grid
    float m_sectorHalfAngle = 0.0f;
};
