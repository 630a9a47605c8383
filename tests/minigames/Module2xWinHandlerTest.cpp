/*
 * Drives the offer that follows a win from its prompt through videos and the gamble to the one
 * result it reports. `configure` writes a cached options table and makes the handler load it,
 * `show` opens the offer, `tap` and `back` act as the player, and `ads` ends the videos; the
 * callback collects the outcome in `results`. Options are configured before `show`, since they
 * decide whether a prompt or the gamble opens first. Further tests check which table entry applies
 * to the platform, when the cached or the shipped table is used, and how a presenter stands in for
 * the whole offer.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MiniGameLayerTest.h"
#include "ScriptedAds.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/ViewManager.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/services/Value.h"
#include "engine/ui/BitmapText.h"
#include "minigames/blackred/BRGame.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/blackred/Card.h"
#include "minigames/doublewin/DoubleWinPopup.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "platform/JavaPart.h"
#include "services/config/ParseHandler.h"

namespace {

using Ending = ScriptedAds::Ending;

engine::ValueMap entry(const std::string& platform, bool option1, bool option2, bool option3) {
    return {{"Platform", engine::Value(platform)},
            {"Opt1_WatchVideo", engine::Value(option1)},
            {"Opt2_WatchVideo_BRGame", engine::Value(option2)},
            {"Opt3_WatchVideo_BRGame_Fallback", engine::Value(option3)}};
}

// Wraps the entries as the handler reads them: a map whose "results" member holds the rows in the
// given order. The order matters, because the choice among several matching entries depends on it.
engine::ValueMap table(const std::vector<engine::ValueMap>& entries) {
    engine::ValueVector rows;
    for (const engine::ValueMap& row : entries) {
        rows.push_back(engine::Value(row));
    }
    return {{"results", engine::Value(rows)}};
}

// The offer over the popup layer of a running scene with the game's texts, scenes and sounds;
// the options come from a cached table, the videos from the scripted ads. Every result the offer
// reports is kept.
class Module2xWinHandlerTest : public MiniGameLayerTest {
public:  // the steps are also called from tables of cases
    // The win on offer. A result is the change to it: 300 when it doubles, 0 when it stays as it
    // is, -300 when the gamble is lost.
    static constexpr int64_t kWin = 300;

    Module2xWinHandlerTest() : MiniGameLayerTest(&BRGameHandler::removeSearchPath) {
        platform::JavaPart::install(javaPart);
        engine::FileUtils::getInstance()->addSearchPath("gfx/CSB/");
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        BRGameHandler::setupLocalization();
        popupLayer = engine::Layer::create();
        // The layer has to carry this name, because the ads service finds the place for its
        // failure popup by it.
        scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
        // No backend: the table request fails at once, and the shipped table is in force.
        ParseHandler::initialize("app", "key", "");
        Module2xWinHandler::initialize();
    }
    // Runs before the base destructor and before the members go, so the singletons are destroyed
    // while the harness, the scene and `javaPart` still exist.
    ~Module2xWinHandlerTest() override {
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
        platform::JavaPart::install(nullptr);
    }

    Module2xWinHandler& handler() { return *Module2xWinHandler::getInstance(); }
    // The options of a cached table's android entry.
    void configure(bool option1, bool option2, bool option3) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->writeValueMap(table({entry("android", option1, option2, option3)}),
                             files->getWritablePath() + "M_2xWin.plist");
        // Writing the file alone changes nothing; the options come into force with this load.
        handler().loadLocalParseConfiguration(Module2xWinHandler::kClassName);
    }
    void show() {
        Module2xWinHandler::show2xWin(popupLayer, kWin, [this](int64_t result) { results.push_back(result); }, 1);
        harness.step(30);
    }
    // Finds the first direct child of the popup layer that is a `T`, or null. Nodes deeper in the
    // tree are not searched, so it tells which popup is up, not what a popup contains.
    template <class T>
    T* shown() const {
        for (engine::Node* child : popupLayer->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // The search starts at the prompt itself, so a text of the same name in another popup cannot
    // be picked up.
    std::string promptText() {
        return harness.findAs<engine::ui::BitmapText>("**/popup/txtDescription", shown<DoubleWinPopup>())->getString();
    }
    void tap(const std::string& path) {
        engine::Node* node = harness.find("**/" + path, popupLayer);
        ASSERT_NE(node, nullptr) << path;
        // A failed assertion leaves only this helper; the calling step goes on, with the failure
        // recorded.
        ASSERT_TRUE(harness.tap(node)) << path;
        harness.step(40);
    }
    BRGame* gamble() { return handler().getOpenGamble(); }
    void wait(int frames) { harness.step(frames); }
    void back() {
        harness.pressBack();
        harness.step(40);
    }
    // A wrong colour on the card on the table, and the frames until a loss without fallback has
    // been reported too.
    void loseGamble() {
        ASSERT_NE(gamble(), nullptr);
        // The card's real colour is read first and the other button tapped, so the loss is certain
        // whichever card was dealt.
        const bool red = gamble()->getCurrentCard()->getCardColor() == Card::kRed;
        tap(red ? "btnBlack" : "btnRed");
        // Together with the 40 frames inside `tap` this makes 80 after the choice.
        harness.step(40);
    }
    bool splashShown() { return harness.find("**/DoubleWinAnimation", popupLayer) != nullptr; }

    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    // Built from `*javaPart`, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    ScriptedAds ads{*javaPart};
    engine::Layer* popupLayer = nullptr;
    std::vector<int64_t> results;
};

// Runs one complete offer per case on the same fixture. A case names its options, plays the steps
// with checks along the way, and lists the results the offer must have reported by its end.
TEST_F(Module2xWinHandlerTest, TheOfferEndsOnceAsItsOptionsAndVideosSay) {
    const std::string doublePrompt = LocalizationHandler::getLocalizedValue(Module2xWinHandler::kOption1Prompt, 0);
    const std::string gamblePrompt = LocalizationHandler::getLocalizedValue(Module2xWinHandler::kOption2Prompt, 0);
    const struct Case {
        const char* label;
        bool options[3];
        std::function<void(Module2xWinHandlerTest&)> play;
        std::vector<int64_t> results;
    } cases[] = {
        {"option 1, the video watched: the win doubles", {true, false, false},
         [&](Module2xWinHandlerTest& t) {
             EXPECT_EQ(t.promptText(), doublePrompt);
             t.tap("btnWatchVideo");
             EXPECT_EQ(t.ads.videosShown(), 1u);
             // Starting the video earns nothing yet; the result waits for the way it ends.
             EXPECT_TRUE(t.results.empty());
             t.ads.end(Ending::Watched);
             EXPECT_TRUE(t.splashShown());
         },
         {kWin}},
        {"option 1, the video closed early", {true, false, false},
         [](Module2xWinHandlerTest& t) {
             t.tap("btnWatchVideo");
             t.ads.end(Ending::ClosedEarly);
             // No splash and a result of 0: a video that is not watched to its end leaves the win
             // as it was.
             EXPECT_FALSE(t.splashShown());
         },
         {0}},
        {"option 1, the prompt declined", {true, false, false},
         [](Module2xWinHandlerTest& t) {
             t.tap("btnClose");
             EXPECT_EQ(t.ads.videosShown(), 0u);
         },
         {0}},
        {"option 1, the back key declines", {true, false, false},
         [](Module2xWinHandlerTest& t) {
             t.back();
             EXPECT_EQ(t.ads.videosShown(), 0u);
         },
         {0}},
        {"options 1 and 2: the first one", {true, true, false},
         [&](Module2xWinHandlerTest& t) {
             // With both options on, the doubling prompt takes precedence, and the watched video
             // pays out without a gamble.
             EXPECT_EQ(t.promptText(), doublePrompt);
             t.tap("btnWatchVideo");
             t.ads.end(Ending::Watched);
             EXPECT_EQ(t.gamble(), nullptr);
         },
         {kWin}},
        {"options 2 and 3: a lost gamble is played again after a second video", {false, true, true},
         [&](Module2xWinHandlerTest& t) {
             EXPECT_EQ(t.promptText(), gamblePrompt);
             t.tap("btnWatchVideo");
             t.ads.end(Ending::Watched);
             ASSERT_NE(t.gamble(), nullptr);
             EXPECT_TRUE(t.gamble()->isFallback());
             t.loseGamble();
             // The loss is held back while the second chance is on offer; reporting it here would
             // give the offer two results.
             EXPECT_TRUE(t.results.empty());
             t.tap("btnYes");
             EXPECT_EQ(t.ads.videosShown(), 2u);
             t.ads.end(Ending::Watched);
             ASSERT_NE(t.gamble(), nullptr);
             EXPECT_TRUE(t.gamble()->isTouchEnabled());
             // The replay starts again from 300, not from what the loss left.
             EXPECT_EQ(t.gamble()->getCurrentAmount(), kWin) << "the stake before the loss";
             t.loseGamble();
             // The second loss ends the offer, with -300 for both rounds together rather than
             // -600.
             EXPECT_EQ(t.shown<NormalPopup>(), nullptr) << "no third chance";
         },
         {-kWin}},
        {"options 2 and 3: the second chance declined", {false, true, true},
         [](Module2xWinHandlerTest& t) {
             t.tap("btnWatchVideo");
             t.ads.end(Ending::Watched);
             t.loseGamble();
             t.tap("btnNo");
         },
         {-kWin}},
        {"only option 3: the gamble at once, in fallback mode", {false, false, true},
         [](Module2xWinHandlerTest& t) {
             // Option 3 alone has no prompt and no first video; its video comes into play only
             // after a loss.
             EXPECT_EQ(t.shown<DoubleWinPopup>(), nullptr);
             ASSERT_NE(t.gamble(), nullptr);
             EXPECT_TRUE(t.gamble()->isFallback());
             EXPECT_EQ(t.handler().getOfferMode(), Module2xWinHandler::kSecondChance);
             // Collecting before any card is played keeps the win as it is, hence the 0.
             t.tap("collectButton");
         },
         {0}},
        {"option 3, a loss while no video is ready", {false, false, true},
         [](Module2xWinHandlerTest& t) {
             // The gamble opened in fallback mode while a video was ready. Readiness counts again
             // at the moment of the loss, so without a video the question is not asked and the
             // loss stands.
             t.ads.load(false);
             t.loseGamble();
             EXPECT_EQ(t.shown<NormalPopup>(), nullptr);
         },
         {-kWin}},
        {"no option: the plain gamble", {false, false, false},
         [](Module2xWinHandlerTest& t) {
             ASSERT_NE(t.gamble(), nullptr);
             EXPECT_FALSE(t.gamble()->isFallback());
             t.loseGamble();
         },
         {-kWin}},
        {"a failed video: the ads-failed popup, then the result so far", {true, false, false},
         [](Module2xWinHandlerTest& t) {
             t.tap("btnWatchVideo");
             t.ads.end(Ending::Failed);
             t.wait(30);
             // The failure popup holds the offer open; the result follows once its button is
             // tapped.
             EXPECT_TRUE(t.results.empty()) << "the popup is up";
             t.tap("btnOK");
         },
         {0}},
        // The prompt was accepted but the video went meanwhile: the gamble opens without a second
        // chance, and a later loss is final even when a video is ready again.
        {"an accepted prompt without a video", {false, true, true},
         [](Module2xWinHandlerTest& t) {
             // Taken away after the prompt has opened and before it is accepted, which is the gap
             // this case is about.
             t.ads.load(false);
             t.tap("btnWatchVideo");
             ASSERT_NE(t.gamble(), nullptr);
             EXPECT_FALSE(t.gamble()->isFallback());
             t.ads.load(true);
             t.loseGamble();
             EXPECT_EQ(t.shown<NormalPopup>(), nullptr);
         },
         {-kWin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one fixture, so results and recorded calls of the case before must go
        // first; otherwise counts such as the number of videos shown would add up.
        results.clear();
        javaPart->clear();
        configure(c.options[0], c.options[1], c.options[2]);
        ads.load(true);
        show();
        c.play(*this);
        harness.step(60);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(gamble(), nullptr) << "the offer removes its gamble";
        // A second report could come late from an animation or a callback still running, so the
        // count is checked again after another second.
        harness.step(60);
        EXPECT_EQ(results.size(), c.results.size()) << "once";
        // Clears what the case left on the layer, such as the splash, so that the next one does
        // not find it.
        popupLayer->removeAllChildren(true);
    }
}

// The ads service shows no failure popup when one is up already or there is no popup layer; it
// then calls back at once, and the offer ends with what it has.
TEST_F(Module2xWinHandlerTest, AFailedVideoWithoutAFailurePopupStillEndsTheOffer) {
    const struct {
        const char* label;
        std::function<void(Module2xWinHandlerTest&)> prepare;
    } cases[] = {
        {"a failure popup is up", [](Module2xWinHandlerTest& t) {
             engine::Node* up = engine::Node::create();
             // This name is what marks a failure popup as already up; a plain node is enough.
             up->setName("ADS_FAIL");
             t.popupLayer->addChild(up);
         }},
        {"no popup layer", [](Module2xWinHandlerTest& t) { t.popupLayer->setName("offerLayer"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        results.clear();
        // The case that renames the layer would affect those after it, so the name is restored
        // before each offer.
        popupLayer->setName(ViewManager::POPUP_LAYER_NAME);
        configure(false, true, true);
        ads.load(true);
        show();
        tap("btnWatchVideo");
        ads.end(Ending::Watched);
        ASSERT_NE(gamble(), nullptr);
        loseGamble();
        tap("btnYes");
        // Prepared only now, just before the second video fails, so that the prompt, the gamble
        // and the second chance before it run as usual.
        c.prepare(*this);
        ads.end(Ending::Failed);
        // No frame is stepped between the failure and this check, so the result must arrive within
        // the call. It is -300 because the first loss stands when the second video fails.
        EXPECT_EQ(results, std::vector<int64_t>{-kWin});
        EXPECT_EQ(gamble(), nullptr);
        popupLayer->removeAllChildren(true);
    }
}

// Loads one table after another into the same handler and checks the options each leaves. Names
// match whatever their case, an android entry beats an "all" entry, and the last of several "all"
// entries counts.
TEST_F(Module2xWinHandlerTest, ThePlatformTableChoosesOneEntry) {
    const struct Case {
        const char* label;
        std::vector<engine::ValueMap> entries;
        bool options[3];
    } cases[] = {
        {"in capitals", {entry("ANDROID", true, false, true)}, {true, false, true}},
        {"an all after android is ignored", {entry("android", false, true, false), entry("all", true, true, true)},
         {false, true, false}},
        {"of two all the later", {entry("all", true, false, false), entry("all", false, false, true)},
         {false, false, true}},
        {"amazon counts as ours", {entry("ios", true, true, true), entry("Amazon", false, true, false)},
         {false, true, false}},
        {"no entry of ours", {entry("ios", true, true, true)}, {false, false, false}},
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "table.plist";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        files->writeValueMap(table(c.entries), path);
        // A table with rows loads successfully even if none is for this platform. The last case
        // shows that the options are then switched off and not kept: option 2 was on after the
        // case before it.
        ASSERT_TRUE(handler().loadParseLocalConfiguration(path));
        EXPECT_EQ(handler().isOption1(), c.options[0]);
        EXPECT_EQ(handler().isOption2(), c.options[1]);
        EXPECT_EQ(handler().isOption3(), c.options[2]);
    }
    // A member of the wrong type reads as off; a file without rows changes nothing.
    engine::ValueMap odd = entry("android", true, true, true);
    // A string in place of a bool turns off option 1 alone; option 2 of the same entry stays on,
    // which the last check of this test relies on.
    odd["Opt1_WatchVideo"] = engine::Value("yes");
    files->writeValueMap(table({odd}), path);
    ASSERT_TRUE(handler().loadParseLocalConfiguration(path));
    EXPECT_FALSE(handler().isOption1());
    files->writeValueMap({{"rows", engine::Value(1)}}, path);
    EXPECT_FALSE(handler().loadParseLocalConfiguration(path));
    EXPECT_TRUE(handler().isOption2());
}

// Follows the options through three sources: the shipped table, a fetched one that goes to the
// cache, and the cache again after a failed fetch. A new table takes effect only when the local
// configuration is loaded again.
TEST_F(Module2xWinHandlerTest, ACachedTableWithoutRowsGivesWayToTheShippedOneAndAFetchedOneIsOnlyCached) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cached = files->getWritablePath() + "M_2xWin.plist";
    // The file exists and can be read but has no "results", so it must not count as a cached
    // table.
    files->writeValueMap({{"error", engine::Value("none")}}, cached);
    handler().loadLocalParseConfiguration(Module2xWinHandler::kClassName);
    EXPECT_TRUE(handler().isOption1()) << "the shipped table's android entry";
    EXPECT_FALSE(handler().isOption2());
    EXPECT_TRUE(handler().isOption3());

    // Its three options are the opposite of the shipped ones, off, on, off against on, off, on, so
    // each check tells which table is in force.
    handler().parseDataRetrievedSuccess(Module2xWinHandler::kClassName,
                                        engine::Value(table({entry("all", false, true, false)})));
    EXPECT_TRUE(handler().isOption1()) << "in force from the next start";
    handler().loadLocalParseConfiguration(Module2xWinHandler::kClassName);
    EXPECT_FALSE(handler().isOption1());
    EXPECT_TRUE(handler().isOption2());
    // A failed fetch leaves the cache alone: the load after it still finds option 2 on.
    handler().parseDataRetrievedFailed(R"({"error":"0","tag":"M_2xWin"})");
    handler().loadLocalParseConfiguration(Module2xWinHandler::kClassName);
    EXPECT_TRUE(handler().isOption2());
}

// With a presenter set, `show2xWin` hands it the amount and the result callback and opens nothing
// itself. What the presenter passes to `done` reaches the caller of the offer unchanged.
TEST_F(Module2xWinHandlerTest, APresenterReplacesTheOffer) {
    std::vector<int64_t> offered;
    Module2xWinHandler::setPresenter([&](engine::Node*, int64_t amount, const Module2xWinHandler::ResultCallback& done,
                                         int) {
        offered.push_back(amount);
        done(amount);
    });
    show();
    // The presenter is set for the class as a whole and refers to the local `offered`, so it has
    // to be removed before this test returns.
    Module2xWinHandler::setPresenter(nullptr);
    EXPECT_EQ(offered, std::vector<int64_t>{kWin});
    EXPECT_EQ(results, std::vector<int64_t>{kWin});
    EXPECT_EQ(popupLayer->getChildrenCount(), 0u);
}

}  // namespace
