/*
 * Runs the description elements that need nothing beyond an asset record through the same two
 * checks: built from a good scene, and refused when the scene is absent. Each class is wrapped in
 * a Kind, so both tests loop over one table and name the failing class through the trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ElementStage.h"
#include "bonusui/description/AutoPickDescriptionElement.h"
#include "bonusui/description/CircularWheelDescriptionElement.h"
#include "bonusui/description/PlayerPicksDescriptionElement.h"
#include "bonusui/description/RandomNumberDescriptionElement.h"
#include "bonusui/description/VerticalWheelSpinDescriptionElement.h"
#include "engine/testing/SceneBuilder.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// Hides the concrete class behind a function that returns the common base, which lets unrelated
// create functions sit in one table.
struct Kind {
    const char* name;
    std::function<IGameDescriptionElement*(const BonusGameDescriptionAssetsConfig&)> create;
};

// Works for any class whose static create takes just the record and returns a pointer convertible
// to the base; a class that needs more arguments does not fit here.
template <class T>
Kind kind(const char* name) {
    return {name, [](const BonusGameDescriptionAssetsConfig& record) { return T::create(record); }};
}

const std::vector<Kind> kPlainKinds = {
    kind<PlayerPicksDescriptionElement>("PlayerPicks"),
    kind<VerticalWheelSpinDescriptionElement>("VerticalWheelSpin"),
    kind<AutoPickDescriptionElement>("AutoPick"),
    kind<CircularWheelDescriptionElement>("CircularWheel"),
    kind<RandomNumberDescriptionElement>("RandomNumber"),
};

TEST(IGameDescriptionElementTest, EachPlainKindShowsItsSceneAtTheRecordsScale) {
    bonusui_test::ElementStage stage;
    // One scene file serves all the kinds, since none of them is given nodes of its own.
    const std::string file = SceneBuilder(SceneNodeSpec("Node", "root").child(bonusui_test::label("txtTitle", "PICK")))
                                 .animation("Idle", 0, 10)
                                 .write("PlainDescription.csb");
    BonusGameDescriptionAssetsConfig record;
    record.m_csbFile = file;
    record.m_scale = 0.75f;
    for (const Kind& k : kPlainKinds) {
        SCOPED_TRACE(k.name);
        IGameDescriptionElement* element = k.create(record);
        ASSERT_NE(element, nullptr);
        stage.scene->addChild(element);
        EXPECT_FLOAT_EQ(element->getCsbNode()->getScale(), 0.75f);
        EXPECT_NE(stage.harness.find("root/txtTitle", element), nullptr);
        element->setCompletesRoundThreshold(0);  // nothing to count down
        EXPECT_TRUE(element->playAnimationSafe("Idle", nullptr, false));
    }
}

TEST(IGameDescriptionElementTest, APlainKindWithoutItsSceneIsNotBuilt) {
    bonusui_test::ElementStage stage;
    BonusGameDescriptionAssetsConfig record;
    record.m_csbFile = "AbsentDescription.csb";
    for (const Kind& k : kPlainKinds) {
        SCOPED_TRACE(k.name);
        // A new capture for each kind, so that an error logged by one cannot satisfy the check of
        // the next.
        engine::testing::LogCapture log;
        EXPECT_EQ(k.create(record), nullptr);
        // Comparing the whole list also fails on a second game error, not just on a missing one.
        EXPECT_EQ(bonusui_test::gameErrors(log),
                  std::vector<std::string>{record.m_csbFile + ": csbNode is not loaded from CSB file"});
    }
}

}  // namespace
