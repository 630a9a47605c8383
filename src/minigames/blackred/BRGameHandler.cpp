/*
 * Connects a host scene to the black/red gamble: it loads the texts, adds or drops the graphics
 * folder and builds either the gamble layer or a splash on a parent the caller supplies. The only
 * state kept is two flags, and neither is tested before a scene is built, so calling
 * addSearchPath() first is left to the caller.
 */
#include "minigames/blackred/BRGameHandler.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/blackred/BRGame.h"

void BRGameHandler::initialize() {
    setupLocalization();
    // A repeated call loads the texts again but registers the teardown only once;
    // destroyInstance() clears the flag, so a later call registers it anew.
    if (!s_isInitialized) {
        SingletonRegistry::remember(&destroyInstance);
    }
    s_isInitialized = true;
}

void BRGameHandler::destroyInstance() {
    SingletonRegistry::forget(&destroyInstance);
    s_isInitialized = false;
}

void BRGameHandler::setupLocalization() {
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile(kLocalizationFolder, kLocalizationFile);
}

void BRGameHandler::addSearchPath(int level) {
    MiniGameResourceFolder::addSearchPath(level, kResourceFolder, kProbeScene,
                                          ResolutionSelector::getResultionString());
    m_searchPathsInnitialized = true;
}

void BRGameHandler::removeSearchPath() {
    MiniGameResourceFolder::removeSearchPath(kResourceFolder);
    m_searchPathsInnitialized = false;
}

BRGame* BRGameHandler::showBlackRedBonusGame(engine::Node* parent, int64_t amount, bool fallback,
                                            std::function<void(int64_t)> callback) {
    if (parent == nullptr) {
        return nullptr;
    }
    BRGame* game = BRGame::create(std::move(callback));
    if (game == nullptr) {
        return nullptr;
    }
    // Amount and mode are set before addChild(), so the layer already has them when it joins the
    // parent.
    game->setWinMarks(amount);
    game->setFallback(fallback);
    parent->addChild(game);
    return game;
}

void BRGameHandler::showXAnimation(int multiplier, engine::Node* parent) {
    if (parent == nullptr) {
        return;
    }
    engine::Node* splash = engine::SceneLoader::createNode(kSplashScene);
    if (splash == nullptr) {
        return;  // the loader has named the file
    }
    // The label is optional: without it the splash still plays, just with no number set.
    if (auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(splash, "txtXn")) {
        label->setString(CommonModuleUtils::getStdStringWithFormat("X%d", multiplier));
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    splash->setPosition(window.width / 2, window.height / 2);
    // Zero scale lets the first step grow the splash from nothing. RemoveSelf ends the sequence,
    // so the caller has nothing to clean up.
    splash->setScale(0);
    parent->addChild(splash, kSplashZOrder);
    splash->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.2f), engine::Delay::create(0.1f), engine::ScaleTo::create(0.1f, 0.8f),
        engine::Delay::create(0.2f), engine::ScaleTo::create(0.2f, 0.0f), engine::RemoveSelf::create()));
}
