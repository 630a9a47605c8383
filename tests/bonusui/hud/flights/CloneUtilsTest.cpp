/*
 * Builds small node trees in code and checks how CloneUtils copies and moves them. The copying
 * test puts non-default values on a parent that holds a text label and a nested sprite, then
 * compares the clone with it field by field, which pins down what carries over and what falls back
 * to a default. The reparenting test moves a node between two parents on the fixture's scene and
 * reads both parents after one step.
 */
#include <gtest/gtest.h>

#include "../../rewards/RewardSceneSupport.h"
#include "bonusui/hud/CloneUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "engine/ui/BitmapText.h"

namespace {

class CloneUtilsTest : public reward_scenes::RewardSceneFixture {};

TEST_F(CloneUtilsTest, ACopyKeepsTheKindsTextsPicturesAndGeometryOnly) {
    engine::Node* top = engine::Node::create();
    top->setName("top");
    top->setContentSize(engine::Size(150, 300));
    top->setPosition(engine::Vec2(10, 20));
    top->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
    top->setScaleX(2);
    top->setScaleY(3);
    top->setRotationSkewX(10);
    top->setRotationSkewY(20);
    top->setVisible(false);
    // Colour, opacity, local z-order and the name above get values that a new node does not have,
    // so a copy that took them over would fail the default checks below.
    top->setColor(engine::Color3B(1, 2, 3));
    top->setOpacity(40);
    top->setLocalZOrder(5);
    engine::ui::BitmapText* text = engine::ui::BitmapText::create("1,500", "rewards/Rewards.fnt");
    text->setPosition(engine::Vec2(-5, 6));
    top->addChild(text);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(engine::Texture::createWithSize(30, 20),
                                                             engine::Rect(0, 0, 30, 20));
    engine::Sprite* icon = engine::Sprite::createFromFrame(frame);
    engine::Node* holder = engine::Node::create();
    holder->addChild(icon);
    top->addChild(holder);

    // Nothing adopts the copy as a child here, so the RefPtr keeps it alive for the rest of the
    // test.
    engine::RefPtr<engine::Node> copy = CloneUtils::cloneNodeHierarchy(top);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getContentSize(), engine::Size(150, 300));
    EXPECT_EQ(copy->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(copy->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    EXPECT_FLOAT_EQ(copy->getRotationSkewX(), 10);
    EXPECT_FLOAT_EQ(copy->getRotationSkewY(), 20);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getName(), "");
    EXPECT_EQ(copy->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(copy->getOpacity(), 255);
    EXPECT_EQ(copy->getLocalZOrder(), 0);

    // The order of children is kept too: the label was added first and is read at index 0, the
    // holder at index 1.
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* textCopy = dynamic_cast<engine::ui::BitmapText*>(copy->getChildren().at(0));
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->getString(), "1,500");
    EXPECT_EQ(textCopy->getFntFile(), "rewards/Rewards.fnt");
    EXPECT_EQ(textCopy->getPosition(), engine::Vec2(-5, 6));
    // The label's own renderer is not copied a second time.
    EXPECT_EQ(textCopy->getChildrenCount(), text->getChildrenCount());
    engine::Node* holderCopy = copy->getChildren().at(1);
    ASSERT_EQ(holderCopy->getChildrenCount(), 1u);
    auto* iconCopy = dynamic_cast<engine::Sprite*>(holderCopy->getChildren().at(0));
    ASSERT_NE(iconCopy, nullptr);
    // Compares addresses: the copied sprite shares the source's frame instead of getting one of
    // its own.
    EXPECT_EQ(iconCopy->getSpriteFrame(), frame);
    EXPECT_EQ(CloneUtils::cloneNodeHierarchy(nullptr), nullptr);
}

TEST_F(CloneUtilsTest, ReparentingMovesANodeWithoutLosingIt) {
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    scene->addChild(from);
    scene->addChild(to);
    engine::Node* moved = engine::Node::create();
    moved->setName("moved");
    from->addChild(moved);
    // The node already has a parent at this point, so the call has to take it out of `from` as
    // well as put it under `to`.
    CloneUtils::reparentNode(moved, to);
    harness->step();
    EXPECT_EQ(from->getChildrenCount(), 0u);
    ASSERT_EQ(to->getChildrenCount(), 1u);
    EXPECT_EQ(to->getChildren().at(0)->getName(), "moved");
}

}  // namespace
