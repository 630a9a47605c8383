/*
 * Drives the pay table popup from level files to the nodes on screen: small JSON texts are
 * assembled by the helpers, written to a scratch folder, read by PayTablePopup::create, and the
 * resulting scene tree is checked by node path. The fixture's open does these steps in order and
 * then lets frames pass, so a test starts with the popup already shown. Bad input is judged by a
 * null result and by the lines in the crash log. A few tests skip the popup and build the pager or
 * a page directly on the loaded scene, where they can alter sizes first. The parameterised tests
 * repeat the layout and slider checks on several screen sizes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../commonui/PopupTestSupport.h"
#include "../support/ScreenSizes.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/services/ScratchFolder.h"
#include "engine/text/Label.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "rewards/PayTablePopup.h"
#include "rewards/paytable/HowToPlayPage.h"
#include "rewards/paytable/PayLinesPage.h"
#include "rewards/paytable/PayTablePager.h"

namespace {

// Three reels of three rows; tile and trigger lists as given.
std::string levelFile(const std::string& tiles, const std::string& triggers = "[]",
                      const std::string& winlines = "[[1, 1, 1], [0, -1, 0]]") {
    // The arguments are pasted in as raw JSON and are not checked here, which is what lets tests
    // pass broken members. The default has two pay lines, with one entry per reel; the -1 in the
    // second marks no cell on the middle reel.
    return R"({"Tiles": )" + tiles + R"(, "Triggers": )" + triggers + R"(, "Winlines": {"Default": )" + winlines +
           R"(}, "RowCountsPerReel": {"Default": [3, 3, 3]}})";
}

std::string payTableFile(const std::string& descriptions = "{}", const std::string& howToPlay = "[]",
                         const std::string& winning = "[[1, 1, 1]]", const std::string& losing = "[[0, 1, -1]]") {
    // The member names, including their spelling and mixed capitals, are the keys put into the
    // file for the popup to read, so they can't be tidied here alone.
    return R"({"Tiles": )" + descriptions + R"(, "Rules": {"Description": "Lines pay left to right",
        "Wining_Combination": {"Default": )" + winning + R"(}, "losing_Combination": {"Default": )" + losing +
           R"(}}, "HowToPlayNew": )" + howToPlay + "}";
}

std::string paying(const std::string& name, int itemKey, const std::string& payTable) {
    return R"({"Name": ")" + name + R"(", "ItemKey": )" + std::to_string(itemKey) +
           R"(, "Probability": {"Default": 5}, "PayTable": )" + payTable + "}";
}

// The entries rise by count. One has three payouts, which is what a symbol's box has room for, and
// the other has four, which is one too many and makes the box grow.
const std::string kThreePays = R"([{"Count": 3, "Reward": 5}, {"Count": 4, "Reward": 10}, {"Count": 5, "Reward": 125}])";
const std::string kFourPays =
    R"([{"Count": 2, "Reward": 1}, {"Count": 3, "Reward": 5}, {"Count": 4, "Reward": 10}, {"Count": 5, "Reward": 20}])";

// The popup on the game's own scenes, pictures and English texts, over level files written for
// each test; the symbol pictures come from the pay table's own small sheet.
class PayTablePopupTest : public commonuitest::PopupTest {
protected:
    // The options are a parameter so that a derived fixture can choose another screen size before
    // the harness in the base class is built.
    explicit PayTablePopupTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : PopupTest(std::move(options)), folder("paytable") {
        // Frames go into a cache reached through a global instance, so they must be there before a
        // test creates a popup that looks its symbol pictures up by name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("PayTableSymbols.plist");
    }

    // The level folder, ending in "/", holding the files given (an empty text: no file).
    std::string writeLevel(const std::string& level, const std::string& payTable) {
        // The popup is given a folder, not file names, so the separator is added just when the
        // scratch path lacks it.
        const std::string path = folder.path().back() == '/' ? folder.path() : folder.path() + "/";
        for (const auto& [name, text] : {std::pair{"LevelConfig.json", level}, std::pair{"PayTable.json", payTable}}) {
            // A test may write several levels into the same folder. Without this removal, an empty
            // text would leave the previous case's file in place, and the case for a missing file
            // would read a good one.
            std::remove((path + name).c_str());
            if (!text.empty()) {
                std::ofstream(path + name) << text;
            }
        }
        return path;
    }

    // Returns null when create refuses the files, so callers assert on the result before using the
    // nodes. The 20 frames give the popup time to appear before the test touches it.
    PayTablePopup* open(const std::string& level, const std::string& payTable, float multiplier = 1) {
        PayTablePopup* popup = PayTablePopup::create(writeLevel(level, payTable), multiplier);
        if (popup != nullptr) {
            scene->addChild(popup);
            popup->show();
            harness.step(20);
        }
        return popup;
    }

    // Paths are relative to the popup node inside the scene, so they work just while a popup is
    // attached. A path that matches nothing gives null, and so does as below when the node is of
    // another type, because dynamic_cast passes null on.
    engine::Node* node(const std::string& path) { return harness.find("**/centerContainer/popup/" + path); }
    template <class T>
    T* as(const std::string& path) {
        return dynamic_cast<T*>(node(path));
    }
    engine::ui::ListView* list(const std::string& page) { return as<engine::ui::ListView>(page + "/listView"); }
    std::string text(engine::Node* parent, const std::string& name) {
        auto* label = harness.findAs<engine::ui::BitmapText>(name, parent);
        return label != nullptr ? label->getString() : "<none>";
    }
    float visibleWidth() const { return engine::Director::getInstance()->getVisibleSize().width; }
    size_t countLines(const std::string& line) const {
        size_t count = 0;
        for (const std::string& logged : crashLogLines()) {
            // The whole line must match, so a test using this also pins the wording and the
            // numbers in the message.
            count += logged == line ? 1 : 0;
        }
        return count;
    }

    engine::ScratchFolder folder;
};

// ---- Opening and closing -------------------------------------------------------------------------

TEST_F(PayTablePopupTest, TheShippedLevelsOpenOnTheFirstOfFourPages) {
    for (const char* level : {"levels/level1/", "levels/level2/", "levels/level3/", "levels/level4/"}) {
        SCOPED_TRACE(level);
        PayTablePopup* popup = PayTablePopup::create(std::string(SLOT_RESOURCES_DIR) + level, 1);
        ASSERT_NE(popup, nullptr) << ::testing::PrintToString(crashLogLines());
        scene->addChild(popup);
        popup->show();
        harness.step(20);
        ASSERT_EQ(popup->getPages().size(), 4u);
        EXPECT_TRUE(popup->getPages()[0]->isVisible());
        for (size_t page = 1; page < 4; ++page) {
            EXPECT_FALSE(popup->getPages()[page]->isVisible());
        }
        EXPECT_EQ(text(node("upperBase"), "txtTitle"), "PAY TABLE - PAGE 1");
        EXPECT_FALSE(list("nodeSpecialSymbols")->getItems().empty());
        EXPECT_FALSE(list("nodeRegularSymbols")->getItems().empty());
        EXPECT_FALSE(list("nodeHowToPlay")->getItems().empty());
        // The next level's popup has the same node names. Taking this one out first keeps the path
        // lookups from finding nodes of the level before.
        popup->removeFromParent();
    }
}

TEST_F(PayTablePopupTest, TheBackAndCloseButtonsAndTheBackKeyCloseIt) {
    for (const char* way : {"upperBase/btnBack", "upperBase/btnClose", "back key"}) {
        SCOPED_TRACE(way);
        // Each way of closing starts with no recorded sounds; otherwise the click of the first
        // button would be counted again for the second.
        harness.audio().clear();
        ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]"), payTableFile()), nullptr);
        if (std::string(way) == "back key") {
            harness.pressBack();
        } else {
            ASSERT_TRUE(harness.tap(node(way)));
        }
        harness.step(20);
        EXPECT_EQ(harness.find("**/centerContainer/popup"), nullptr);
        if (std::string(way) != "back key") {
            EXPECT_EQ(countSound("btn-click"), 1u);
        }
    }
}

// A level's files come from outside the app: a bad one never opens the popup, and says why.
TEST_F(PayTablePopupTest, ABadLevelFileOpensNothingAndLogsOneLine) {
    const std::string level = levelFile("[" + paying("A", 1, kThreePays) + "]");
    struct Case {
        std::string level;
        std::string payTable;
        std::string line;
    };
    // Each case breaks one thing and leaves the other file good, so the expected line can come
    // from that fault alone. The last two are valid JSON of the wrong shape: one lacks a member,
    // the other has a number where a map belongs, and the message gives the path down to the list
    // index, "Tiles"[0]."Probability".
    const std::vector<Case> cases = {
        {"", payTableFile(), "PayTablePopup::initPaytableData: Levels JSON file contains error."},
        {"{not json", payTableFile(), "PayTablePopup::initPaytableData: Levels JSON file contains error."},
        {level, "", "PayTablePopup::initPaytableData: Paytable JSON file contains error."},
        {level, R"({"Tiles": {}, "HowToPlayNew": []})",
         R"(PayTablePopup::init: PayTable.json member "Rules" is missing or not a map)"},
        {levelFile(R"([{"Name": "A", "Probability": 3}])"), payTableFile(),
         R"(PayTablePopup::init: LevelConfig.json member "Tiles"[0]."Probability" is missing or not a map)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        // Drops the lines logged by earlier cases, since the check below compares the complete
        // list and not just the presence of one line.
        javaPart->clear();
        EXPECT_EQ(PayTablePopup::create(writeLevel(test.level, test.payTable), 1), nullptr);
        // Other parts may log too, so only lines beginning with the popup's own prefix are
        // collected. Comparing them as a list means a second line from the popup fails the test as
        // well as a wrong one.
        std::vector<std::string> lines;
        for (const std::string& line : crashLogLines()) {
            if (line.rfind("PayTablePopup::", 0) == 0) {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, (std::vector<std::string>{test.line}));
    }
}

TEST_F(PayTablePopupTest, ALineOutsideTheGridIsLoggedAndTheRestShown) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]", "[]", "[[1, 1], [0, 0, 0]]"), payTableFile()),
              nullptr);
    EXPECT_EQ(countLines("PayTablePopup::createPayLinesPage: pay line 1 does not fit the grid of 3 reels and 3 rows"), 1u);
    EXPECT_EQ(list("nodePayLines")->getItems().size(), 1u);
}

// ---- Pager ---------------------------------------------------------------------------------------

TEST_F(PayTablePopupTest, TheArrowsStepThroughThePagesWithoutWrapping) {
    PayTablePopup* popup = open(levelFile("[" + paying("A", 1, kThreePays) + "]"), payTableFile());
    ASSERT_NE(popup, nullptr);
    auto* left = as<engine::ui::Button>("btnLeftArrow");
    auto* right = as<engine::ui::Button>("btnRightArrow");
    // Returns the index of the visible page, or -1 if none is, and checks on the way that no
    // second page shows. The page dots are named from 1, so page 0 goes with pageActive1. Inside
    // the loop, shown equals the current index only on the page just found visible, so the other
    // dots are expected to be hidden.
    const auto shownPage = [&] {
        int shown = -1;
        for (size_t page = 0; page < popup->getPages().size(); ++page) {
            if (popup->getPages()[page]->isVisible()) {
                EXPECT_EQ(shown, -1) << "one page at a time";
                shown = static_cast<int>(page);
            }
            EXPECT_EQ(node("pageNode/pageActive" + std::to_string(page + 1))->isVisible(), shown == static_cast<int>(page));
        }
        return shown;
    };
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(left->isEnabled());
    // The tint goes with the enabled state: grey at 192 while the arrow is disabled, and full
    // white again once there is a page to go to.
    EXPECT_EQ(left->getColor(), engine::Color3B(192, 192, 192));
    harness.tap(left);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(countSound("btn-click"), 0u) << "a disabled arrow takes no touch";

    // The touch is split into down and up to show that the page changes on release. Three steps
    // lead from page 0 to page 3, the last, and the title counts from 1, so it ends at PAGE 4.
    for (int page = 1; page < 4; ++page) {
        harness.touchDown(1, right->getWorldPosition());
        EXPECT_EQ(shownPage(), page - 1) << "nothing happens before the touch ends";
        harness.touchUp(1, right->getWorldPosition());
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(text(node("upperBase"), "txtTitle"), "PAY TABLE - PAGE " + std::to_string(page + 1));
    }
    EXPECT_EQ(countSound("btn-click"), 3u);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_EQ(left->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(right->getColor(), engine::Color3B(192, 192, 192));
    // At the last page the right arrow is disabled like the left one on the first. The click count
    // staying at 3 shows that the touch was not taken at all, rather than taken without a page
    // change.
    harness.tap(right);
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(countSound("btn-click"), 3u);
    harness.tap(left);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_TRUE(right->isEnabled());
}

TEST_F(PayTablePopupTest, WithOnePageOnlyTheLeftArrowIsDisabledAndTheRightOnlyClicks) {
    // The pager is built on the bare scene, because the popup itself makes four pages. The popup
    // node lies two levels below the scene's root, so its grandparent is what has to be added for
    // the whole tree, arrows included, to receive touches.
    engine::Node* popupNode = engine::SceneLoader::createNode(PayTablePopup::kScene)->getChildByName("centerContainer")
                                  ->getChildByName("popup");
    scene->addChild(popupNode->getParent()->getParent());
    engine::Node* page = popupNode->getChildByName("nodeHowToPlay");
    PayTablePager* pager = PayTablePager::create(popupNode, {page});
    ASSERT_NE(pager, nullptr);
    auto* right = dynamic_cast<engine::ui::Button*>(popupNode->getChildByName("btnRightArrow"));
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(popupNode->getChildByName("btnLeftArrow"))->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    ASSERT_TRUE(harness.tap(right));
    // The right arrow starts enabled even with nowhere to go. Its tap is taken and makes the click
    // sound, but the index stays at 0 and the page stays visible.
    EXPECT_EQ(pager->getCurrentPage(), 0);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(countSound("btn-click"), 1u);
}

// ---- Symbol pages --------------------------------------------------------------------------------

TEST_F(PayTablePopupTest, PayingSymbolsPairUpAndAPairGrowsTogether) {
    // A pays most and comes first; B beside it has four payout lines where the row has room for
    // three, and A grows as much as B.
    const std::string tiles = "[" + paying("A", 1, kThreePays) + ", " + paying("B", 2, kFourPays) + ", " +
                              paying("C", 3, R"([{"Count": 3, "Reward": 1}])") + "]";
    ASSERT_NE(open(levelFile(tiles), payTableFile()), nullptr);
    const auto& items = list("nodeRegularSymbols")->getItems();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items.at(0)->getChildrenCount(), 2u);
    ASSERT_EQ(items.at(1)->getChildrenCount(), 1u);
    engine::Node* first = items.at(0)->getChildren().at(0);
    engine::Node* second = items.at(0)->getChildren().at(1);
    engine::Node* alone = items.at(1)->getChildren().at(0);
    EXPECT_EQ(alone->getPositionX(), 0) << "the odd row stands at the left";
    // A line is 60 high and the box holds three: four lines exceed it by 60.
    for (engine::Node* row : {first, second}) {
        EXPECT_EQ(row->getChildByName("base")->getContentSize().height, 360);
        EXPECT_EQ(row->getChildByName("nodePayouts")->getChildByName("darkBase")->getContentSize().height, 320);
        EXPECT_FLOAT_EQ(row->getPositionY(), 60 * row->getScale());
    }
    EXPECT_EQ(alone->getChildByName("base")->getContentSize().height, 300);
    EXPECT_FLOAT_EQ(items.at(0)->getContentSize().height, 360 * first->getScale());
    EXPECT_GT(second->getPositionX(), first->getPositionX());

    // Lines read 3x, 4x, 5x upward.
    engine::Node* block = harness.find("nodePayouts/payoutsBlock", first);
    ASSERT_NE(block, nullptr);
    std::vector<std::pair<std::string, std::string>> lines;
    for (int line = 1; line <= 3; ++line) {
        lines.emplace_back(text(block, "textMultiply" + std::to_string(line)), text(block, "textPay" + std::to_string(line)));
        EXPECT_FLOAT_EQ(block->getChildByName("textMultiply" + std::to_string(line))->getPositionY(), 5 + 60 * (line - 1));
    }
    // With the multiplier 1 that open passes by default, the shown amounts are ten times the
    // rewards in the file, grouped by thousands: 5 reads 50 and 125 reads 1,250.
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{{"3x", "50"}, {"4x", "100"}, {"5x", "1,250"}}));
    // The block is as high as its own lines, 3 * 60 = 180 for A and 4 * 60 = 240 for B. Only the
    // boxes around the blocks are made equal within a pair.
    EXPECT_EQ(block->getContentSize().height, 180);
    EXPECT_EQ(harness.find("nodePayouts/payoutsBlock", second)->getContentSize().height, 240);
    EXPECT_EQ(text(harness.find("nodePayouts", second), "txtPays"), "PAYS");
}

TEST_F(PayTablePopupTest, OnlyAFreeSpinsTriggerListsItsCountsBesideTheShortDescription) {
    const std::string tiles = R"([{"Name": "Spins", "ItemKey": 1, "Probability": {"Default": 1}},
                                  {"Name": "Bonus", "ItemKey": 2, "Probability": {"Default": 1}}])";
    // The text stops inside ActionProperties on purpose. One trigger closes it at once and adds a
    // second count, while the other first adds a BonusGame member, so both share the same free
    // spin count and differ in what follows it.
    const std::string rule = R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 10)";
    const std::string triggers =
        R"([{"Tile": "Spins", "CurrentMode": ["Default"], "TransitionType": "DirectFreeSpinPopup", "Rule": )" + rule +
        R"(}}, {"Count": 4, "ActionProperties": {"FreeSpinCount": 1500}}]},
            {"Tile": "Bonus", "CurrentMode": ["Default"], "TransitionType": "DirectFreeSpinPopup", "Rule": )" +
        rule + R"(, "BonusGame": "X"}}]}])";
    ASSERT_NE(open(levelFile(tiles, triggers),
                   payTableFile(R"({"Spins": {"Description": "Spins for free"}, "Bonus": {"Description": "A bonus"}})")),
              nullptr);
    const auto& items = list("nodeSpecialSymbols")->getItems();
    ASSERT_EQ(items.size(), 2u);
    // The bonus comes second in the file but stands first in the list, so the rows don't follow
    // file order. Its trigger has a free spin count as well, yet the BonusGame member keeps the
    // counts hidden and gives the description the long bounds.
    engine::Node* bonusRow = items.at(0)->getChildren().at(0);
    engine::Node* spinsRow = items.at(1)->getChildren().at(0);
    EXPECT_FALSE(bonusRow->getChildByName("nodePayouts")->isVisible());
    EXPECT_TRUE(spinsRow->getChildByName("nodePayouts")->isVisible());
    engine::Node* block = harness.find("nodePayouts/payoutsBlock", spinsRow);
    EXPECT_EQ(text(block, "textMultiply1"), "3x");
    EXPECT_EQ(text(block, "textPay1"), "10");
    EXPECT_EQ(text(block, "textMultiply2"), "4x");
    EXPECT_EQ(text(block, "textPay2"), "1,500");
    EXPECT_EQ(text(harness.find("nodePayouts", spinsRow), "txtPays"), "FREE SPINS");

    // The descriptions are set in the size the editor noted, shrunk into the chosen bounds.
    for (const auto& [row, expected, bounds] : {std::tuple{bonusRow, "A BONUS", "txtDescriptionLongBounds"},
                                                std::tuple{spinsRow, "SPINS FOR FREE", "txtDescriptionShortBounds"}}) {
        auto* description = dynamic_cast<engine::Label*>(row->getChildByName("txtDescription"));
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->getString(), expected);
        EXPECT_EQ(description->getBitmapFontSize(), 40);
        EXPECT_EQ(description->getOverflow(), engine::Label::Overflow::Shrink);
        EXPECT_EQ(description->getDimensions(), row->getChildByName(bounds)->getContentSize());
    }
}

TEST_F(PayTablePopupTest, AFittingLabelWithoutItsFontSizeBreaksTheEditorRule) {
    engine::ui::BitmapText* label = engine::ui::BitmapText::create("", "fonts/Common_Popup_font.fnt");
    scene->addChild(label);
    // The label is made in code and not loaded from a scene, so it carries no user data to read
    // the font size from. The call is wrapped so that the violated rule comes back as a text to
    // compare.
    EXPECT_EQ(violationOf([&] { AbstractPayTablePage::setCaptionAndFitBreakLines(label, "text", engine::Size(100, 50)); }),
              "Font size not found in user data from csb file");
}

TEST_F(PayTablePopupTest, APictureOfNoSizeIsLeftOutWithOneLine) {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage("PayTable_cell.png");
    // The frame is registered under the name that the symbol with ItemKey 9 looks up, so the page
    // finds a picture whose width and height are both 0.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 0, 0)),
                                                           "9_item.png");
    ASSERT_NE(open(levelFile("[" + paying("A", 9, kThreePays) + "]"), payTableFile()), nullptr);
    EXPECT_EQ(countLines("AbstractSymbolsPage::addImage: Image Width and Height should not be 0"), 1u);
    // The symbol keeps its row; just the picture panel stays empty.
    engine::Node* row = list("nodeRegularSymbols")->getItems().at(0)->getChildren().at(0);
    EXPECT_EQ(row->getChildByName("imagePanel")->getChildrenCount(), 0u);
}

// ---- Pay lines -----------------------------------------------------------------------------------

TEST_F(PayTablePopupTest, PayLinesAreNumberedInFileOrderAndANegativeEntryMarksNoCell) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]", "[]", "[[1, 1, 1], [0, -1, 0], [2, 2, 2]]"),
                   payTableFile()),
              nullptr);
    const auto& items = list("nodePayLines")->getItems();
    ASSERT_EQ(items.size(), 1u) << "three lines fit one row";
    const auto& blocks = items.at(0)->getChildren();
    ASSERT_EQ(blocks.size(), 3u);
    std::vector<std::string> numbers;
    std::vector<int> marked;
    for (engine::Node* block : blocks) {
        numbers.push_back(text(block, "textNumber"));
        int count = 0;
        // The block's first child is the grid, with one node per cell. The line [0, -1, 0] marks
        // the first and last reel and skips the middle one, which gives 2 marked cells against 3
        // for the full lines.
        for (engine::Node* cell : block->getChildren().at(0)->getChildren()) {
            count += cell->getName() == "marked" ? 1 : 0;
        }
        marked.push_back(count);
        EXPECT_EQ(block->getChildren().at(0)->getChildrenCount(), 9u) << "three columns of three rows";
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(marked, (std::vector<int>{3, 2, 3}));
    EXPECT_LT(blocks.at(0)->getPositionX(), blocks.at(1)->getPositionX());
    // One row fits the page, so there is nothing to scroll: the slider is hidden and the full
    // background takes the place of the narrower one.
    EXPECT_FALSE(as<engine::ui::Slider>("nodePayLines/slider")->isVisible());
    EXPECT_TRUE(node("nodePayLines/payLinesBgFull")->isVisible());
    EXPECT_FALSE(node("nodePayLines/payLinesBg")->isVisible());
}

TEST_F(PayTablePopupTest, ExamplesShowYesForWinsAndNoForLossesWinsFirst) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]"),
                   payTableFile("{}", "[]", "[[1, 1, 1], [0, 0, 0]]", "[[2, -1, 2]]")),
              nullptr);
    const auto& items = list("nodePayLines/nodeRules")->getItems();
    ASSERT_EQ(items.size(), 1u);
    std::vector<std::string> labels;
    for (engine::Node* block : items.at(0)->getChildren()) {
        labels.push_back(text(block, "textLabel"));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"YES", "YES", "NO"}));
    // The row is 50 higher than a block, which is the space around the blocks in the examples
    // list.
    EXPECT_EQ(items.at(0)->getContentSize().height, items.at(0)->getChildren().at(0)->getContentSize().height + 50);
    auto* description = dynamic_cast<engine::Label*>(node("nodePayLines/nodeRules/textDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getString(), "LINES PAY LEFT TO RIGHT");
    EXPECT_TRUE(node("nodePayLines/nodeRules/baseFull")->isVisible());
    EXPECT_FALSE(node("nodePayLines/nodeRules/base")->isVisible());
    EXPECT_EQ(node("nodePayLines/nodeRules/baseFull")->getContentSize().width, 317);
}

TEST_F(PayTablePopupTest, WithoutLinesOrExamplesTheBackgroundsStayAsTheSceneHasThem) {
    // Every list is empty here. The two halves then differ: the pay lines show their full
    // background, but the rules keep the plain base, where a list that fits with examples in it
    // would have switched to baseFull.
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]", "[]", "[]"), payTableFile("{}", "[]", "[]", "[]")),
              nullptr);
    EXPECT_TRUE(list("nodePayLines")->getItems().empty());
    EXPECT_TRUE(list("nodePayLines/nodeRules")->getItems().empty());
    EXPECT_FALSE(node("nodePayLines/payLinesBg")->isVisible());
    EXPECT_TRUE(node("nodePayLines/payLinesBgFull")->isVisible());
    EXPECT_EQ(node("nodePayLines/payLinesBgFull")->getContentSize().width, 1640);
    EXPECT_TRUE(node("nodePayLines/nodeRules/base")->isVisible());
    EXPECT_FALSE(node("nodePayLines/nodeRules/baseFull")->isVisible());
}

TEST(PayLinesPageTest, BlocksInARowCountEveryGapAndNeverFitBelowTheFirstGap) {
    struct Case {
        float width;
        int blocks;
    };
    // Gap 30, block 100: k blocks need 30 + 130 k.
    for (const Case& test : {Case{29, -1}, Case{30, 0}, Case{159, 0}, Case{160, 1}, Case{289, 1}, Case{290, 2},
                             Case{680, 5}}) {
        SCOPED_TRACE(test.width);
        // The count is the width less the first gap, divided by 130 and rounded down: 289 - 30 =
        // 259 gives 1, 290 - 30 = 260 gives 2, and 680 - 30 = 650 gives 5. At 29 the difference is
        // already negative and the result is -1, so a caller can't use it as a row size without a
        // lower limit.
        EXPECT_EQ(PayLinesPage::numberOfBlocksInRow(30, 100, test.width), test.blocks);
    }
}

// A page narrower than one block still lays every line out, one to a row.
TEST_F(PayTablePopupTest, APageTooNarrowForOneBlockPutsOneBlockInEachRow) {
    engine::Node* layout = engine::SceneLoader::createNode(PayTablePopup::kScene);
    scene->addChild(layout);
    engine::Node* payLines = harness.find("centerContainer/popup/nodePayLines", layout);
    // Both the normal and the full bounds are narrowed, for the lines and for the examples, so
    // whichever the page chooses is too small. It has to be done before PayLinesPage::create,
    // which lays the blocks out.
    for (const char* narrow : {"listView", "listViewFullBounds", "nodeRules/listView", "nodeRules/rulesListViewFullBounds"}) {
        engine::Node* target = harness.find(narrow, payLines);
        target->setContentSize(engine::Size(10, target->getContentSize().height));
    }
    PayLineData data;
    data.winLines.assign(3, PayTableGrid(3, std::vector<bool>{true, false, false}));
    data.examples.assign(2, PayLineExample{true, PayTableGrid(3, std::vector<bool>{true, false, false})});
    ASSERT_NE(PayLinesPage::create(payLines, data, 1), nullptr);
    auto* lines = dynamic_cast<engine::ui::ListView*>(payLines->getChildByName("listView"));
    // Three lines give three rows of one block. With a row size of 0 or -1 taken as it stands, the
    // lines could not be spread over rows at all.
    ASSERT_EQ(lines->getItems().size(), 3u);
    for (engine::ui::Widget* item : lines->getItems()) {
        EXPECT_EQ(item->getChildrenCount(), 1u);
    }
    EXPECT_EQ(dynamic_cast<engine::ui::ListView*>(harness.find("nodeRules/listView", payLines))->getItems().size(), 2u);
}

// ---- How to play and the sliders ------------------------------------------------------------------

std::string manyRows(int rows) {
    // Each row has one short point and one long enough to wrap, so a single row tests growth and a
    // dozen of them overflow the list. The comma goes before each row but the first, which keeps
    // the JSON valid for 0 rows too.
    std::string list = "[";
    for (int row = 0; row < rows; ++row) {
        list += std::string(row > 0 ? ", " : "") + R"({"heading": "Rule )" + std::to_string(row) +
                R"(", "content": ["A first line", "A second line that is long enough to wrap onto another line )"
                R"(once it is written in capitals across the width of the row, and then some more words"]})";
    }
    return list + "]";
}

TEST_F(PayTablePopupTest, EachHowToPlayRowGrowsWithItsPoints) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]"), payTableFile("{}", manyRows(1))), nullptr);
    const auto& items = list("nodeHowToPlay")->getItems();
    ASSERT_EQ(items.size(), 1u);
    engine::Node* row = items.at(0)->getChildren().at(0);
    engine::Node* content = row->getChildByName("nodeContent");
    EXPECT_EQ(text(content, "textTitle"), "RULE 0");
    std::vector<engine::ui::BitmapText*> points;
    // The content node holds the title as well as the points. Only children that contain a
    // txtOneLine label are points, so the others are passed over.
    for (engine::Node* child : content->getChildren()) {
        if (auto* point = harness.findAs<engine::ui::BitmapText>("txtOneLine", child)) {
            points.push_back(point);
        }
    }
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->getString(), "A FIRST LINE");
    EXPECT_GT(points[1]->getVirtualRenderer()->getStringNumLines(), 1) << points[1]->getString();
    // The content moves up by what the added point needs, so its y position tells the growth. The
    // first point uses the space the scene already has, which is why just the second point's
    // scaled height counts.
    const float growth = content->getPositionY();
    EXPECT_FLOAT_EQ(growth, points[1]->getContentSize().height * points[1]->getScaleY());
    // The background is 160 high in the scene and gains the growth unscaled, while the list item,
    // which lies outside the scaled row, needs the sum times the row's scale.
    EXPECT_FLOAT_EQ(row->getChildByName("base")->getContentSize().height, 160 + growth);
    EXPECT_FLOAT_EQ(items.at(0)->getContentSize().height, (160 + growth) * row->getScale());
}

TEST_F(PayTablePopupTest, AHowToPlayRowWithoutLinesKeepsItsSceneAsItIs) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]"),
                   payTableFile("{}", R"([{"heading": "Only a heading", "content": []}])")),
              nullptr);
    engine::Node* row = list("nodeHowToPlay")->getItems().at(0)->getChildren().at(0);
    EXPECT_EQ(text(row, "nodeContent/textTitle"), "ONLY A HEADING");
    // With no points the scene's own line stays in place holding a single space, and neither the
    // background height nor the content position changes.
    EXPECT_EQ(text(row, "nodeContent/pointNode/txtOneLine"), " ");
    EXPECT_EQ(row->getChildByName("base")->getContentSize().height, 160);
    EXPECT_EQ(row->getChildByName("nodeContent")->getPositionY(), 0);
}

class PayTableScreensTest : public PayTablePopupTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The screen size must be known when the harness is built, so it goes in through the
    // constructor; gtest makes GetParam available by then.
    PayTableScreensTest() : PayTablePopupTest(test_support::onScreen(commonuitest::resourcesOptions(), GetParam())) {}
};

TEST_P(PayTableScreensTest, ListsThatFitHideTheirSlidersAndStandInTheMiddle) {
    PayTablePopup* popup = open(levelFile("[" + paying("A", 1, kThreePays) + "]"), payTableFile("{}", manyRows(1)));
    ASSERT_NE(popup, nullptr);
    // The layout is drawn for a width of 2048. On a screen 1024 wide the factor is 0.5, so a list
    // of 1600 becomes 800 wide and stands at x 512.
    EXPECT_FLOAT_EQ(popup->getScaleFactor(), visibleWidth() / 2048);
    for (const char* page : {"nodeRegularSymbols", "nodeSpecialSymbols", "nodeHowToPlay"}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(as<engine::ui::Slider>(std::string(page) + "/slider")->isVisible());
        EXPECT_FLOAT_EQ(list(page)->getPositionX(), visibleWidth() / 2);
        EXPECT_FLOAT_EQ(list(page)->getContentSize().width, 1600 * popup->getScaleFactor());
    }
    EXPECT_FLOAT_EQ(node("upperBase")->getScale(), popup->getScaleFactor());
}

TEST_P(PayTableScreensTest, TheSliderFollowsTheListWithinItsInsetEnds) {
    ASSERT_NE(open(levelFile("[" + paying("A", 1, kThreePays) + "]"), payTableFile("{}", manyRows(12))), nullptr);
    // The arrows go one page at a time, so three taps lead from the first page to the rules on the
    // fourth. The slider can only be touched while its page is visible.
    harness.tap(as<engine::ui::Button>("btnRightArrow"));
    harness.tap(as<engine::ui::Button>("btnRightArrow"));
    harness.tap(as<engine::ui::Button>("btnRightArrow"));
    engine::ui::ListView* rules = list("nodeHowToPlay");
    auto* slider = as<engine::ui::Slider>("nodeHowToPlay/slider");
    ASSERT_TRUE(slider->isVisible());
    // The thumb is 48 wide on a bar of 700: the ends are at 3 % and 97 %.
    const int minPercent = 3;
    // The inner container's y runs from -range, with the top of the list in view, up to 0 at the
    // bottom. The test needs a positive range, or the list would have nothing to scroll.
    const float range = rules->getInnerContainerSize().height - rules->getContentSize().height;
    ASSERT_GT(range, 0);
    EXPECT_EQ(slider->getPercent(), minPercent);

    rules->jumpToBottom();
    EXPECT_EQ(slider->getPercent(), 100 - minPercent);
    // The slider's top end, and beyond it: the list shows its top.
    const engine::Vec2 top = slider->toWorldSpace(engine::Vec2(0, 12));
    // A touch at the bar's very end asks for 0 percent, which lies below the lowest allowed value.
    // The slider is put back to 3 and the list goes fully to its top, so the inset costs no part
    // of the scroll range.
    harness.touchDown(2, top);
    harness.touchUp(2, top);
    EXPECT_EQ(slider->getPercent(), minPercent);
    EXPECT_FLOAT_EQ(rules->getInnerContainerPosition().y, -range);
    const engine::Vec2 bottom = slider->toWorldSpace(engine::Vec2(slider->getContentSize().width, 12));
    harness.touchDown(3, bottom);
    harness.touchUp(3, bottom);
    EXPECT_EQ(slider->getPercent(), 100 - minPercent);
    EXPECT_NEAR(rules->getInnerContainerPosition().y, 0, 0.01);
    // The list now stands at its bottom, so the downward drags carry it back toward the top. The
    // slider has to follow the list without leaving its ends, whether or not the list has reached
    // its own.
    for (int step = 0; step < 6; ++step) {
        harness.drag(rules, engine::Vec2(0, -120));
        EXPECT_GE(slider->getPercent(), minPercent);
        EXPECT_LE(slider->getPercent(), 100 - minPercent);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PayTableScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

// A thumb as wide as its bar leaves no range to map: the slider stays hidden and the list
// scrolls by itself.
TEST_F(PayTablePopupTest, ASliderWithoutRangeStaysHiddenAndLeavesTheListAlone) {
    engine::Node* layout = engine::SceneLoader::createNode(PayTablePopup::kScene);
    scene->addChild(layout);
    engine::Node* howToPlay = harness.find("centerContainer/popup/nodeHowToPlay", layout);
    auto* slider = dynamic_cast<engine::ui::Slider*>(howToPlay->getChildByName("slider"));
    // The bar is cut to the thumb's width of 48 before the page is created. Half the thumb is then
    // 24 of 48, or 50 percent, so the lowest and highest percent meet at 50 and mapping would
    // divide by a range of zero.
    slider->setContentSize(engine::Size(48, 24));
    std::vector<HowToPlayRow> rows(12, HowToPlayRow{"Rule", {"A line"}});
    HowToPlayPage* page = HowToPlayPage::create(howToPlay, rows, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMinPercent(), 50);
    EXPECT_FALSE(slider->isVisible());
    auto* rulesList = dynamic_cast<engine::ui::ListView*>(howToPlay->getChildByName("listView"));
    rulesList->jumpToBottom();
    // The jump reaches y 0, the bottom, so the hidden slider doesn't pull the list back to its own
    // fixed position. Twelve rows make the list overflow, as the slider would otherwise be hidden
    // simply because everything fits.
    EXPECT_EQ(rulesList->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(slider->isVisible());
}

}  // namespace
