/*
 * Checks that the handler's shared instance adds the module's folders, texts and scene readers
 * when initialised, takes the folders back when destroyed, and builds layers without placing them
 * on the slot. The fixture chooses the graphics folder before each test, because the expected
 * paths contain it, and destroys the instance afterwards so that no search path leaks into the
 * next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "bonusengine/game/BonusGameHandler.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "engine/base/ObjectFactory.h"
#include "engine/services/FileUtils.h"

using namespace game_scenes;
using strategy_scenes::coinBox;

namespace {

// The module set up on a frame that chooses the "HD" graphics.
class BonusGameHandlerTest : public BonusGameFixture {
protected:
    BonusGameHandlerTest() {
        startAt(engine::Size(1280, 720));
        resetGame();
        ResolutionSelector::reset();
        ResolutionSelector::setResolution();
    }
    ~BonusGameHandlerTest() override {
        BonusGameHandler::destroyInstance();
        ResolutionSelector::reset();
    }
    // Cuts each path down to the part from the module's folder on, so that the expected values
    // don't depend on where the resources are installed. Paths without that folder are dropped.
    static std::vector<std::string> moduleTails(const std::vector<std::string>& paths) {
        std::vector<std::string> tails;
        for (const std::string& path : paths) {
            const size_t at = path.find("ModuleBonusGameResources");
            if (at != std::string::npos) tails.push_back(path.substr(at));
        }
        return tails;
    }
};

TEST_F(BonusGameHandlerTest, InitializeAddsTheModulesFoldersTextsAndSceneReadersAndDestroyTakesThePathsBack) {
    ASSERT_EQ(ResolutionSelector::getResultionString(), "HD");
    // The module's own texts, from the game's resources and no others.
    LocalizationHandler::reset();
    engine::FileUtils::getInstance()->addSearchPath(SLOT_RESOURCES_DIR);
    // Taken after the slot's own folder is added, so the three extra paths are the handler's alone
    // and that folder must survive the destroy.
    const std::vector<std::string> before = engine::FileUtils::getInstance()->getSearchPaths();
    BonusGameHandler::getInstance()->initialize();
    const std::vector<std::string> after = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(after.size(), before.size() + 3);
    EXPECT_EQ(moduleTails(after), (std::vector<std::string>{"ModuleBonusGameResources/", "ModuleBonusGameResources/HD/",
                                                            "ModuleBonusGameResources/HD/fonts/"}));
    EXPECT_EQ(LocalizationHandler::getDefaultLanguage(), "en");
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("PICKS_LEFT_LABEL", 0), "PICKS LEFT");
    for (const char* type : {"GreyscaleNodeReader", "GreyscaleNode"}) {
        EXPECT_TRUE(engine::ObjectFactory::getInstance()->isRegistered(type)) << type;
    }
    EXPECT_TRUE(BonusGameHandler::getInstance()->isInitialized());
    BonusGameHandler::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), before);
    // Asking again after the destroy gives an instance that has to be initialised anew.
    EXPECT_FALSE(BonusGameHandler::getInstance()->isInitialized());
}

TEST_F(BonusGameHandlerTest, ALayerComesNotYetShownAndUnbuildableContentGivesNone) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    engine::RefPtr<BonusGameLayer> layer(BonusGameHandler::getInstance()->createBonusGameLayer(
        kLevel, kBet, rounds, assets, [](const GenericBonusGameOutput&) {}, placer));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(placer->calls.empty());
    // A scene that can't be loaded gives a null layer, and the slot hears nothing of the attempt.
    assets.m_csbFile = "NoSuchGame.csb";
    EXPECT_EQ(BonusGameHandler::getInstance()->createBonusGameLayer(kLevel, kBet, rounds, assets, {}, placer), nullptr);
    EXPECT_TRUE(placer->calls.empty());
}

}  // namespace
