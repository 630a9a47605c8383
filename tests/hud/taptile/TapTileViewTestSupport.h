/*
 * Gives tap-tile tests a real spun outcome they can look at and touch. A seed search picks the
 * outcome, one item per cell is built from it, and the manager's questions about the grid are
 * answered from the same item map that the test helpers use to find where to tap. An outcome
 * therefore has to be shown before the manager is started or a cell is looked up. What the manager
 * does comes back through event listeners that write to a shared journal, which tests compare in
 * order.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../HudTestSupport.h"
#include "TapATileTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/textures/Texture.h"
#include "gamescene/GridProvider.h"
#include "gamescene/SpinItem.h"
#include "hud/HudLayer.h"
#include "hud/taptile/TapTileManager.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "level/modes/GameModeManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/SlotTileView.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/grid/SimulationGrid.h"
#include "support/GameSceneFixture.h"

namespace taptiletest {

// Level 2 opened by the game scene's builder around the HUD test's player and spun by the game's
// spinner, its visible outcome shown as one 150 × 150 item per cell
// on a 5 × 3 grid standing at (100, 100) of the scene, an animation layer over it, and the HUD.
// The grid operations the manager asks are answered from these items; the cell size is 300, so
// the tap-tile skeletons are scaled by 2. The tap-a-tile events and icon flights are journaled
// in order; the player bets 250 with 1,000 credits.
class TapTileManagerTest : public hudtest::HudTest {
protected:
    // The grid is 5 × 150 = 750 wide and 3 × 150 = 450 high, so it covers (100, 100) to (850,
    // 550).
    static constexpr float kCell = 150;
    static constexpr float kGridX = 100;
    static constexpr float kGridY = 100;

    TapTileManagerTest() {
        player->updatePlayerValidBetsAndNotify({250});
        player->setPlayerCurrentBetIndex(0);
        // Changing by the difference reaches the exact balance whatever the player starts with:
        // from 400 credits this adds 600.
        player->changeCreditsBy(1000 - player->getCurrentCredits(), false, false, false);
        player->changeGemsBy(10 - player->getCurrentGems(), false, false, false);
        // The scene builder is told not to make a grid provider, so it is filled in here; start()
        // dereferences it.
        parts->gridProvider.emplace(modes);
        engine::Texture* texture = engine::Texture::createWithSize(150, 150);
        // Registered under the name that showOutcome() gives to each item, so it has to be in the
        // cache before the first outcome is shown.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 150, 150)), "taptile_item.png");
        hud = parts->createHud();
        scene->addChild(hud);
        reels = engine::Node::create();
        reels->setPosition(engine::Vec2(kGridX, kGridY));
        scene->addChild(reels, 1);
        animationLayer = engine::Node::create();
        scene->addChild(animationLayer, 2);
        for (const char* name : {TapTileManager::kTouchedEvent, TapTileManager::kCanCancelEvent,
                                 TapTileManager::kSequenceCompleteEvent}) {
            // The name is captured by value because the loop variable is gone by the time an event
            // arrives.
            listen(name, [this, name](engine::CustomEvent*) { journal.push_back(name); });
        }
        listen(IconFlyAnimationEvent::kEventName, [this](engine::CustomEvent* event) {
            const auto* flight = static_cast<const IconFlyAnimationEvent*>(event->getUserData());
            // Any type other than COINS is journaled as gems. Each flight adds one journal line
            // and one start position, so the second "fly" line belongs to flightStarts[1].
            journal.push_back(flight->m_animationType == IconFlyAnimationEvent::COINS ? "fly coins" : "fly gems");
            flightStarts.push_back(flight->m_startPosition);
        });
    }
    ~TapTileManagerTest() override {
        // The manager goes first, while the items, the layers and the listeners it may still use
        // exist. The listeners go next because their callbacks write to members of this fixture.
        manager.reset();
        for (engine::CustomEventListener* listener : listeners) {
            scene->getEventDispatcher()->removeEventListener(listener);
        }
    }

    // Listeners added here are remembered, so the destructor can take them off the dispatcher
    // again.
    void listen(const std::string& name, std::function<void(engine::CustomEvent*)> callback) {
        listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(name, std::move(callback)));
    }

    // Spins from the first seed whose outcome has the wanted number of tap tiles, then shows it.
    void spinWithTapTiles(size_t wanted) {
        for (uint32_t seed = 1; seed < 5000; ++seed) {
            // Seeding before every spin makes the search repeatable: the same wanted number ends
            // at the same seed on each run.
            RandomNumberGenerator::seed(seed);
            spinner.spin(SpinInputData(RigType::NONE, 1.0f, 250));
            if (spinner.getTapTilePositionsContainer().size() == wanted) {
                showOutcome();
                return;
            }
        }
        // FAIL() leaves this helper but not the test that called it, which goes on with whatever
        // items were there before.
        FAIL() << "no seed lands " << wanted << " tap tiles";
    }
    void showOutcome() {
        // The map holds plain pointers to children of the reels node, so both are emptied together
        // before the new outcome is built.
        reels->removeAllChildren();
        items.clear();
        const SimulationGrid& grid = spinner.getSpinnerStateContainer().getSimulationGrid();
        const std::vector<int>& rows = modes.getCurrentRowCountPerReel();
        for (int reel = 0; reel < static_cast<int>(rows.size()); ++reel) {
            for (int row = 0; row < rows[static_cast<size_t>(reel)]; ++row) {
                const TilePosition position(reel, row);
                SpinItem* item = SpinItem::create(grid.getSimulationTileBySlotGridPosition(position), SlotTileView(),
                                                  engine::Size(kCell, kCell), 1.0f, "taptile_item.png");
                item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                // Row 0 is the top row. With three rows, reel 0 row 0 is centred at (75, 375) and
                // row 2 at (75, 75) inside the reels node. The middle anchor makes this position
                // the item's centre, which worldCentre() relies on.
                item->setPosition(engine::Vec2(kCell * (static_cast<float>(reel) + 0.5f),
                                               kCell * (static_cast<float>(rows[static_cast<size_t>(reel)] - row) - 0.5f)));
                reels->addChild(item);
                items[position] = item;
            }
        }
    }

    TapTileGridAccess gridAccess() {
        TapTileGridAccess access;
        // Throws std::out_of_range for a cell without an item, so a question about a position
        // outside the outcome does not pass unnoticed.
        access.getSpinItemAtPosition = [this](const TilePosition& position) { return items.at(position); };
        // Only notes the request; the item itself is not moved.
        access.addCustomAnimationTileInBackground = [this](SpinItem* item) { inBackground.push_back(item); };
        access.getTapTileAnimationPosition = [this](const TilePosition& position, const SlotTile*) {
            // The centre goes through world space because the reels node and the animation layer
            // have different origins.
            return animationLayer->toNodeSpace(worldCentre(position));
        };
        access.isLocationInGridBoundingBox = [](const engine::Vec2& location) {
            return engine::Rect(kGridX, kGridY, 5 * kCell, 3 * kCell).containsPoint(location);
        };
        access.tapTileAnimationLayer = animationLayer;
        access.cellSize = engine::Size(2 * kCell, 2 * kCell);
        return access;
    }

    engine::Vec2 worldCentre(const TilePosition& position) const {
        const SpinItem* item = items.at(position);
        return item->getParent()->toWorldSpace(item->getPosition());
    }
    const std::vector<TilePosition>& tapTiles() const { return spinner.getTapTilePositionsContainer(); }
    // Null when no skeleton is mapped to the item; the mapping is checked before the animation is
    // asked for.
    engine::SkeletonNode* animationOf(const TilePosition& position) {
        return gridAnimations.isSpinItemMapped(items.at(position)) ? gridAnimations.getSpineAnimationForSpinItem(items.at(position))
                                                                   : nullptr;
    }
    std::string currentAnimation(const TilePosition& position) {
        engine::SkeletonNode* animation = animationOf(position);
        // An empty name means either no skeleton or nothing playing on track 0.
        return animation != nullptr && animation->getCurrent(0) != nullptr ? animation->getCurrent(0)->animation : "";
    }
    // The manager gets the provider's address, while its grid questions go to gridAccess() through
    // the lookup given to the scene builder.
    void start() { manager.start(&*parts->gridProvider, hud); }
    bool tapTile(const TilePosition& position) { return harness.tapAt(worldCentre(position)); }
    // The handler's row: everything as the sample row unless changed.
    static void useRow(const ValueMap& changes) {
        TapATileHandler::getInstance()->parseDataRetrievedSuccess("TapATile", table(row(changes)));
    }
    // Coins take the whole probability and both multiplier values are equal, so onlyCoinsTimes(3)
    // writes [3, 3] and leaves nothing to chance.
    static ValueMap onlyCoinsTimes(int multiplier) {
        return {{"RewardProbability", Value(R"({"Coins":100,"Gems":0,"SpecialOffer":0})")},
                {"CoinRewardMultiplier", Value(ValueVector{Value(multiplier), Value(multiplier)})}};
    }
    size_t blockerCount() const {
        size_t count = 0;
        for (engine::Node* child : popupLayer->getChildren()) {
            // Counts direct children that are layers or derive from one; plain nodes in the popup
            // layer are skipped.
            count += dynamic_cast<engine::Layer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Level 2 opened by the game scene's builder around this test's player; the grid the manager
    // asks is this fixture's items, and the grid provider only reads the level's game modes.
    std::unique_ptr<gamescenetest::GameSceneParts> parts = std::make_unique<gamescenetest::GameSceneParts>(
        harness, gamescenetest::GameSceneSetup{.levelIndex = 2,
                                               .tapTileGridLookup = [this](GridProvider&) { return gridAccess(); },
                                               .buildsGridProvider = false,
                                               .player = player.get()});
    // These references point into parts and have to be declared after it, since members are
    // initialised in declaration order.
    GameModeManager& modes = parts->modes;
    Spinner& spinner = parts->spinner;
    GridAnimationManager& gridAnimations = parts->gridAnimations;
    TapTileManager& manager = parts->tapTiles;
    HudLayer* hud = nullptr;
    engine::Node* reels = nullptr;
    engine::Node* animationLayer = nullptr;
    // The items belong to the reels node; the pointers hold until the next showOutcome().
    std::map<TilePosition, SpinItem*> items;
    std::vector<SpinItem*> inBackground;
    std::vector<engine::CustomEventListener*> listeners;
    std::vector<std::string> journal;
    std::vector<engine::Vec2> flightStarts;
};

}  // namespace taptiletest
