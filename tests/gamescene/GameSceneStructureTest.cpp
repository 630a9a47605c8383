/*
 * Checks what a game scene looks like straight after it is built from the fixture's parts: its
 * children with their z-orders, its event listeners with their priorities, and the refusal to
 * build without a HUD. Children and listeners are compared by position with expected tables, so
 * the order is tested as well as the content. The listener test then runs the scene through the
 * harness, because entering it adds further listeners behind the first ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/ContractAssertions.h"
#include "gamescene/GridLayer.h"
#include "hud/PopupLayer.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::testing::expectViolation;
using gamescenetest::GameSceneTest;

class GameSceneStructureTest : public GameSceneTest {};

TEST_F(GameSceneStructureTest, TheSceneHoldsTheGridUnderTheLayersInTheirOrder) {
    GameScene* created = parts->createScene();
    ASSERT_NE(created, nullptr);
    scene = created;
    const GridProvider& grid = scene->getGridProvider();
    struct Child {
        const engine::Node* node;
        int zOrder;
    };
    // Table order is drawing order. The HUD and notifications layers share z-order 2, so only
    // their place in the list tells which comes first. The grid scene's expected z-order is read
    // from the node itself, so that row really tests its position and not a fixed number.
    const std::vector<Child> expected = {
        {grid.getGridLayer(), 0},
        {grid.getGridLayerCsb(), grid.getGridLayerCsb()->getLocalZOrder()},
        {scene->getTransformAnimationLayer(), 1},
        {scene->getHudLayer(), 2},
        {scene->getNotificationsLayer(), 2},
        {scene->getPopupLayer(), 3},
    };
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children.at(i), expected[i].node);
        EXPECT_EQ(children.at(i)->getLocalZOrder(), expected[i].zOrder);
    }
    EXPECT_EQ(scene->getPopupLayer()->getName(), "PopupLayer");
    EXPECT_EQ(scene->getSceneReplacementData().getLevelIndex(), -1);
}

TEST_F(GameSceneStructureTest, InitRegistersItsElevenListenersInOrderAndEnteringFourMore) {
    scene = parts->createScene();
    struct Registered {
        engine::EventListener::Type type;
        std::string name;
        int priority;
    };
    using Type = engine::EventListener::Type;
    // Listed in registration order. The keyboard listener has no event name; its empty string only
    // labels the trace and is not compared.
    const std::vector<Registered> afterInit = {
        {Type::Custom, "SPIN_BTN_PRESSED_EVENT", 1},
        {Type::Custom, "SPIN_ENDED_EVENT", 1},
        {Type::Custom, "JACKPOT_WIN_NOTIFICATION", 2},
        {Type::Custom, "JACKPOT_DATA_RESET", 2},
        {Type::Keyboard, "", 1},
        {Type::Custom, "BET_CHANGED_EVENT", 2},
        {Type::Custom, "JACKPOT_INTERNET_STATE", 3},
        {Type::Custom, "GRID_TOUCHED_EVENT", 1},
        {Type::Custom, "X2_BTN_PRESSED_EVENT", 1},
        {Type::Custom, "METER_ANY_ACTIVATE_BTN_PRESSED_EVENT", 1},
        {Type::Custom, "PLAYER_VALID_BETS_UPDATED", 1},
    };
    const std::vector<Registered> onEnter = {
        {Type::Custom, "INAPP_PURCHASE_DONE", 1},
        {Type::Custom, "POPUP_SHOWN_EVENT", 1},
        {Type::Custom, "POPUP_HIDDEN_EVENT", 1},
        {Type::Custom, "NEW_ROUTE_REGISTERED_EVENT", 2},
    };
    auto check = [](const std::vector<engine::EventListener*>& listeners, const std::vector<Registered>& expected) {
        // A size mismatch leaves only this lambda, before the loop can index past the shorter
        // list; the test itself goes on.
        ASSERT_EQ(listeners.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(listeners[i]->getType(), expected[i].type);
            EXPECT_EQ(listeners[i]->getFixedPriority(), expected[i].priority);
            EXPECT_TRUE(listeners[i]->isRegistered());
            // The downcast is valid only for custom listeners, so the keyboard entry has to be
            // skipped here.
            if (expected[i].type == Type::Custom) {
                EXPECT_EQ(static_cast<engine::CustomEventListener*>(listeners[i])->getEventName(), expected[i].name);
            }
        }
    };
    check(scene->getEventListeners(), afterInit);

    harness.runScene(scene.get());
    // Entering must append: entries 0 to 10 stay as they were and the four new ones take 11 to 14.
    std::vector<Registered> all = afterInit;
    all.insert(all.end(), onEnter.begin(), onEnter.end());
    check(scene->getEventListeners(), all);
}

TEST_F(GameSceneStructureTest, ASceneWithoutHudIsAProgrammingError) {
    expectViolation(
        [this] {
            // The null second argument is the HUD; the violation must carry exactly this message.
            GameScene::create(parts->collaborators, nullptr, *parts->gridProvider, false);
        },
        "HudLayer is null.");
}

}  // namespace
