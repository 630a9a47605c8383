/*
 * Builds level buttons from a catalogue row and, where a test needs them, a parts description and
 * scene file, then inspects the resulting nodes, sizes, colours and report lines. The files and
 * parts have to be in place before the catalogue is initialized and the button created, since
 * creation is where they take effect. Animated parts are followed by stepping frames. They share
 * one sprite frame cache, so some tests also watch how many buttons use a sheet.
 */
#include <string>

#include "TileTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "lobby/tiles/LevelButton.h"

namespace {

using namespace tiletest;

constexpr const char* kWheelSheet = "levels/level1/gfx/HDR/wheelAnimation.plist";

class LevelButtonTest : public TileTest {
protected:
    engine::Sprite* body(LevelButton* button) { return harness.findAs<engine::Sprite>("**/LB_Main_Body", button); }
    engine::Sprite* sprite(const std::string& name, LevelButton* button) {
        return harness.findAs<engine::Sprite>("**/" + name, button);
    }
    // Compares frame objects, not names. The null check matters because a sprite without a frame
    // would otherwise match a name that is no longer in the cache.
    static bool shows(engine::Sprite* sprite, const char* frame) {
        engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrame(frame);
        return cached != nullptr && sprite->getSpriteFrame() == cached;
    }
    // The button's own crash-report lines; the catalogue writes others.
    std::vector<std::string> buttonLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : crashLogLines()) {
            // Searching backwards from position 0 can match only at the start, so this keeps the
            // lines that begin with the prefix.
            if (line.rfind("LevelButton::", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static bool hasFrames() { return engine::SpriteFrameCache::getInstance()->hasSpriteFrame("wheel_0.png"); }
};

// Without parts the scene is as drawn; the catalogue's picture, when it is on the device, replaces the
// body's texture and so its size. A coming-soon level shows the shipped coming-soon picture; a level whose
// picture has not been downloaded yet, and that has none bundled, keeps the drawn body.
TEST_F(LevelButtonTest, WithoutPartsTheSceneIsAsDrawnAndAMissingCataloguePictureKeepsTheDrawnBody) {
    const struct {
        const char* what;
        Value row;
        std::string picture;
        engine::Size body;
    } cases[] = {
        {"coming soon", row(1), "gfx/HDR/levelButtonGfx/ComingSoonButton.png", engine::Size(24, 16)},
        {"picture not downloaded", row(7, {{"LevelButton_HDR", fileObject("b/button.png")}}),
         "levels/level7/gfx/HDR/", engine::Size(400, 300)},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh one-row catalogue, so the button cannot pick up the other
        // case's level.
        initializeWith({c.row});
        const int level = c.row.asValueMap().at("level").asInt();
        engine::RefPtr<LevelButton> button = LevelButton::create(level);
        ASSERT_TRUE(button) << c.what;
        EXPECT_EQ(button->getLevelDesignId(), 0) << c.what;
        EXPECT_EQ(button->getContentAreaMode(), "NONE") << c.what;
        // Only the start of the path is compared, so the second case pins the level's picture
        // folder and leaves the file name open.
        EXPECT_EQ(button->getButtonImagePath().rfind(c.picture, 0), 0u) << c.what << ": " << button->getButtonImagePath();
        EXPECT_EQ(body(button.get())->getContentSize(), c.body) << c.what;
        EXPECT_EQ(button->getMainContentSize(), c.body) << c.what;
        // The button's own size stays at 400 x 300 in both cases; only the main content size
        // follows the body, down to 24 x 16 for the coming-soon picture.
        EXPECT_EQ(button->getContentSize(), engine::Size(400, 300)) << c.what;
        EXPECT_TRUE(buttonLines().empty()) << c.what;
    }
}

TEST_F(LevelButtonTest, PartsArePaintedAndTintedAndAMissingPartSpriteIsReportedWhileTheRestBuilds) {
    // Of the two named parts only "frame" gets a picture, copied below into the level's parts
    // folder before the button is created. The colours cover a valid triple, a component above
    // 255, a triple with a number missing and a node that does not exist.
    downloadParts(2, R"({"Level_Design_Id": 1, "Parts_Name": ["ghost", "frame"],
                         "Parts_Color": {"Main_Body_Color": "255,128,0", "Level_Button": "300,0,0",
                                         "frame": "1,2", "nowhere": "1,2,3"}})");
    const std::string folder = LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(2);
    ASSERT_TRUE(files()->writeBytes(folder + "frame.png",
                                    files()->readBytes(std::string(SLOT_RESOURCES_DIR) + "levels/level1/gfx/HDR/frame.png")));
    initializeWith({partsRow(2)});
    engine::RefPtr<LevelButton> button = LevelButton::create(2);
    ASSERT_TRUE(button);
    // Comparing the whole list also proves that the short colour "1,2" and the unknown node
    // "nowhere" write no line of their own.
    EXPECT_EQ(buttonLines(), std::vector<std::string>{"LevelButton::PartSprite doesn't exist Level:2,Part:ghost.png"});
    EXPECT_EQ(sprite("frame", button.get())->getContentSize(), engine::Size(20, 12));
    struct Case {
        const char* node;
        engine::Color3B colour;
    };
    // A component is cut to a byte, so 300 becomes 300 - 256 = 44. The incomplete "1,2" leaves the
    // frame white.
    for (const Case& c : {Case{"Main_Body_Color", {255, 128, 0}}, Case{"Level_Button", {44, 0, 0}},
                          Case{"frame", {255, 255, 255}}}) {
        EXPECT_EQ(harness.find("**/" + std::string(c.node), button.get())->getColor(), c.colour) << c.node;
    }
}

TEST_F(LevelButtonTest, TheCustomAreaSizesTheButtonAndTakesItsTouchesEdgesIncluded) {
    initializeWith({partsRow(1)});
    engine::RefPtr<LevelButton> button = LevelButton::create(1);
    ASSERT_TRUE(button);
    scene->addChild(button.get());
    EXPECT_EQ(button->getContentAreaMode(), "custom_content_area");
    EXPECT_EQ(button->getMainContentSize(), engine::Size(150, 100)) << "300 x 200 at the body's scale 0.5";

    engine::Node* area = harness.find("**/CustomContentArea", button.get());
    // The bounding box is in the coordinates of the area's parent, so the parent converts the
    // corners to the world points that the touch check takes.
    const engine::Vec2 lowerLeft = area->getParent()->toWorldSpace(area->getBoundingBox().origin);
    const engine::Vec2 upperRight = area->getParent()->toWorldSpace(
        engine::Vec2(area->getBoundingBox().getMaxX(), area->getBoundingBox().getMaxY()));
    EXPECT_TRUE(button->isLevelButtonTouched(lowerLeft));
    EXPECT_TRUE(button->isLevelButtonTouched(upperRight));
    // One unit beyond the right edge or below the bottom edge already misses, while both corners
    // themselves count as hits.
    EXPECT_FALSE(button->isLevelButtonTouched(upperRight + engine::Vec2(1, 0)));
    EXPECT_FALSE(button->isLevelButtonTouched(lowerLeft - engine::Vec2(0, 1)));
    button->removeFromParent();
}

TEST_F(LevelButtonTest, AnAnimatedPartPlaysWaitsItsDelayOnTheFrameClockAndPlaysAgain) {
    initializeWith({partsRow(1)});
    engine::RefPtr<LevelButton> button = LevelButton::create(1);
    ASSERT_TRUE(button);
    scene->addChild(button.get());
    engine::Sprite* placeholder = sprite("wheel", button.get());
    EXPECT_EQ(placeholder->getContentSize(), engine::Size(0, 0)) << "the placeholder's own picture is gone";
    ASSERT_EQ(placeholder->getChildrenCount(), 1u);
    engine::Sprite* wheel = sprite("wheelSprite", button.get());
    ASSERT_NE(wheel, nullptr);

    // One pass is 20 frames; frame 10 shows the second picture.
    harness.step(12);
    EXPECT_TRUE(shows(wheel, "wheel_1.png"));
    // 12 + 9 = 21 frames, one more than the pass has. The last picture stays up during the wait,
    // so wheel_1.png is still expected after 2.9 s; 0.2 s later, at 3.1 s, the wait is over and
    // one more frame lets the new pass show its first picture.
    harness.step(9);  // past the last frame: the wait begins
    harness.stepSeconds(2.9);
    EXPECT_TRUE(shows(wheel, "wheel_1.png"));
    harness.stepSeconds(0.2);
    harness.step(1);
    EXPECT_TRUE(shows(wheel, "wheel_0.png")) << "the second pass began";
    button->removeFromParent();
}

TEST_F(LevelButtonTest, WithoutPlayingThePartScenesAreAttachedAndNothingPlays) {
    initializeWith({partsRow(1)});
    engine::RefPtr<LevelButton> button = LevelButton::create(1);
    ASSERT_TRUE(button);
    button->stopAllActions();
    engine::RefPtr<LevelButton> still = LevelButton::create(1);
    still->stopAllActions();
    // Creation has already attached the part scene once and started it, so the actions are stopped
    // first. Calling with false attaches a second copy without removing the first, and the action
    // count of 0 shows that nothing was scheduled.
    still->animateLevelButton(false);
    EXPECT_EQ(sprite("wheel", still.get())->getChildrenCount(), 2u) << "once from create, once now";
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelButtonTest, AnEntryWithoutNameOrWholeDelayIsPassedOverWithOneLine) {
    // Three faulty entries: one has no name, one has a delay that is not a whole number, and one
    // has no delay at all. Each costs one report line, which makes the 3 expected below.
    downloadParts(2, R"({"Level_Design_Id": 1, "Animated_Parts": [{"delay": "3"}, {"name": "wheel", "delay": "1.5"},
                                                                  {"name": "wheel"}]})");
    initializeWith({partsRow(2)});
    engine::RefPtr<LevelButton> button = LevelButton::create(2);
    ASSERT_TRUE(button);
    EXPECT_EQ(buttonLines().size(), 3u);
    EXPECT_EQ(sprite("wheel", button.get())->getChildrenCount(), 0u);
    // A rejected entry must not count as a user of its sheet either, or the count would never
    // return to 0.
    EXPECT_EQ(LevelButton::getPartSheetUseCount(LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(2) +
                                                "wheelAnimation.plist"),
              0);
}

TEST_F(LevelButtonTest, NoCustomPropertyLogsCreateUIAndKeepsTheMainBody) {
    LogCapture log;
    // This scene for design 7 has the nested body sprites but no custom content area. The main
    // content size therefore comes from the 8 x 6 body and not from the 10 x 10 root, and the gap
    // is logged once. The log capture is set up first so that it sees the creation.
    writeFile(harness.writablePath() + "LevelButton_7.csb",
              R"({"format": "scene/1", "root": {"type": "Node", "size": [10, 10], "children": [
                   {"type": "Sprite", "name": "Sprite_1", "children": [{"type": "Sprite", "name": "Level_Button",
                    "children": [{"type": "Sprite", "name": "Main_Body_Color", "children": [
                      {"type": "Sprite", "name": "LB_Main_Body", "size": [8, 6]}]}]}]}]}})");
    files()->addSearchPath(harness.writablePath(), true);
    downloadParts(2, R"({"Level_Design_Id": 7})");
    initializeWith({partsRow(2)});
    engine::RefPtr<LevelButton> button = LevelButton::create(2);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getLevelDesignId(), 7);
    EXPECT_EQ(button->getContentAreaMode(), "NONE");
    EXPECT_EQ(log.countContaining("createUI"), 1u);
    EXPECT_EQ(button->getMainContentSize(), engine::Size(8, 6));
}

// A popup's button of the same game used to strip the frames that the lobby button's next pass needs.
TEST_F(LevelButtonTest, ClosingAPopupButtonOfTheSameGameLeavesTheTilesFrames) {
    initializeWith({partsRow(1)});
    engine::RefPtr<LevelButton> tile = LevelButton::create(1);
    ASSERT_TRUE(tile);
    scene->addChild(tile.get());
    {
        // Both buttons use the same sheet, so the count is 2 while this handle lives. The handle
        // goes at the end of the block, and a frame runs before the count is read again.
        engine::RefPtr<LevelButton> popup = LevelButton::create(1);
        EXPECT_EQ(LevelButton::getPartSheetUseCount(kWheelSheet), 2);
    }
    harness.step();
    EXPECT_EQ(LevelButton::getPartSheetUseCount(kWheelSheet), 1);
    EXPECT_TRUE(hasFrames());
    // A pass of 20 frames and a 3 s wait take about 3.3 s, so after 4 s the second pass has run as
    // well. Had the frames left the cache, the lookup in shows() would give null and the check
    // would fail.
    harness.stepSeconds(4);
    EXPECT_TRUE(shows(sprite("wheelSprite", tile.get()), "wheel_1.png")) << "the second pass found its frames";
    tile->removeFromParent();
    // The fixture's handle is dropped after the scene's, so no button is left; the sheet's count
    // falls to 0 and its frames leave the cache.
    tile = nullptr;
    harness.step();
    EXPECT_EQ(LevelButton::getPartSheetUseCount(kWheelSheet), 0);
    EXPECT_FALSE(hasFrames());
}

TEST_F(LevelButtonTest, AMissingSceneGivesNoButton) {
    // The file exists but describes no root node, and creation answers with null instead of an
    // empty button.
    writeFile(harness.writablePath() + "LevelButton_8.csb", R"({"format": "scene/1"})");
    files()->addSearchPath(harness.writablePath(), true);
    downloadParts(2, R"({"Level_Design_Id": 8})");
    initializeWith({partsRow(2)});
    EXPECT_EQ(LevelButton::create(2), nullptr);
}

}  // namespace
