/*
 * Follows a level-up from the player's new star through the popup to the end of the command's
 * sequence. A test first raises the player, which already pays the plain bonus, then sets up an
 * offer if it needs one, and only then creates and starts the command. Offers therefore pay just
 * the part of the multiplied bonus that is still missing, at start, after a video or on a result
 * from the offer's dialog. Popups need stepped time to appear and leave, and `journal` shows
 * whether the queue has moved past the command.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "../support/SpecialOfferTables.h"
#include "AfterSpinPopupTestSupport.h"
#include "commands/celebrations/LevelUpCommand.h"
#include "commonui/CommonModule.h"
#include "commonui/NormalPopup.h"
#include "commonui/popups/LevelUpPopup.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "store/SpecialOfferDataModel.h"
#include "store/sOfferResponseData.h"

namespace {

constexpr SpecialOfferType kOffer = SpecialOfferType::LEVEL_UP_MULTIPLIER;

// A level-up after a spin: the player's stars rise by one, which credits the level's bonus and
// leaves it pending for the popup. The bet controls' refreshes are counted.
class LevelUpCommandTest : public AfterSpinPopupTest {
public:
    LevelUpCommandTest() {
        betChanges = scene->getEventDispatcher()->addCustomEventListener(
            HudLayer::kBetChangedEvent, [this](engine::CustomEvent*) { ++betChangeCount; });
    }
    // The listener captures this fixture, so it has to go before the fixture does.
    ~LevelUpCommandTest() override { scene->getEventDispatcher()->removeEventListener(betChanges); }

    // The spin raised the player from `stars` to the next star level.
    void levelUpFrom(int stars) {
        // Adds exactly the XP missing to the limit of `stars`, so the player gains one star and no
        // more. A reward left by an earlier level-up is reset first, and the Java messages are
        // cleared last, so tests count only what the command itself sends. The bonus is in the
        // player's credits when this returns, so balances to compare with are read afterwards.
        player.updatePlayerStarLevel(stars);
        player.resetLevelUpReward();
        player.addXp(experience->getXpLimitForStar(stars) - player.getCurrentXp());
        ASSERT_EQ(player.getCurrentStars(), stars + 1);
        ASSERT_GT(player.getLevelUpReward().bonusCredits, 0);
        javaPart->clear();
    }
    std::shared_ptr<LevelUpCommand> levelUpCommand(int starsBeforeSpin) {
        return factory->createLevelUpCommand(
            starsBeforeSpin, [this] { ++collects; }, [this](int level) { openedLevels.push_back(level); });
    }
    // Null stands for no popup as well as for more than one, so a non-null result also proves
    // there is exactly one.
    LevelUpPopup* shownPopup() {
        const auto popups = popupsOf<LevelUpPopup>();
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    // The player collects once the popup is up; the sequence ends when it has left.
    void collect() {
        // The first wait lets the popup come in, the second lets it leave and the sequence finish.
        // If the popup is missing, the assertion returns from this helper only and the test itself
        // goes on.
        harness.stepSeconds(2);
        LevelUpPopup* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        popup->performCollect();
        harness.stepSeconds(3);
    }
    // The level-up offer of the offers table, activated by that method.
    static void offerLevelUpMultiplier(int multiplier, const std::string& method) {
        offertables::useOffers({engine::Value(offertables::offerRow("LevelUpMultiplier", multiplier, 10, method))});
    }
    // Its appearances counted today, as its state file keeps them.
    static int shownToday() {
        return SpecialOfferHandler::getInstance()->getOffers().at("offerLevelUpMultiplier").m_shownToday;
    }

    engine::EventListener* betChanges = nullptr;
    int betChangeCount = 0;
    int collects = 0;
    std::vector<int> openedLevels;
};

TEST_F(LevelUpCommandTest, ThePopupShowsTheLevelUpAndTheSequenceEndsAfterTheCollect) {
    levelUpFrom(2);
    // Copied now, because the collect resets the player's reward to zero and the popup's data is
    // compared with the amounts from before.
    const LevelUpReward reward = player.getLevelUpReward();
    const long long credits = player.getCurrentCredits();
    auto command = levelUpCommand(2);
    runInQueue(command);
    // The entry "start after" appears once the queue gets beyond this command, so an empty journal
    // means it is still held.
    EXPECT_EQ(journal, (Journal{})) << "the queue waits for the popup";
    ASSERT_NE(shownPopup(), nullptr);
    const LevelUpPopupData& data = command->getPopupData();
    EXPECT_EQ(data.newLevel, 3);
    EXPECT_EQ(data.levelUpBonus, reward.bonusCredits);
    EXPECT_EQ(data.maxBet, reward.newMaxBet);
    EXPECT_EQ(data.unlockedGameIndex, 0) << "no catalogue: nothing unlocked";
    EXPECT_EQ(data.offerActivationType, LevelUpOfferActivationType::NoOffer);
    EXPECT_TRUE(LevelBundleAutodownloader::getInstance()->isScanNeeded());

    collect();
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_EQ(player.getLevelUpReward().bonusCredits, 0);
    EXPECT_EQ(player.getLevelUpReward().newMaxBet, 0);
    EXPECT_EQ(betChangeCount, 1);
    EXPECT_EQ(player.getCurrentCredits(), credits) << "the level-up itself already paid the bonus";
    // `command` still keeps the object alive here, so it is the end of the sequence that
    // unregistered the listener and not the destructor.
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(command.get()));
}

TEST_F(LevelUpCommandTest, OnlyReachingStarLevelFiveIsABusinessEvent) {
    // The first round goes from 4 to 5 stars and sends the event; the second goes from 5 to 6 and
    // must not. levelUpFrom() clears the messages in between, so the second count starts from
    // zero.
    for (int stars : {4, 5}) {
        SCOPED_TRACE(stars);
        levelUpFrom(stars);
        CommandQueue local;
        local.push(levelUpCommand(stars));
        local.start();
        EXPECT_EQ(javaPart->messagesNamed("logLevelAchieved").size(), stars == 4 ? 1u : 0u);
        collect();
        EXPECT_TRUE(local.isEmpty());
    }
}

TEST_F(LevelUpCommandTest, AnOwnedMultiplierOfferPaysTheRestOfTheMultipliedBonusAtStart) {
    levelUpFrom(1);
    // An offer already running, with 600 left on its time and a multiplier of 3. It is in place
    // before the command is created, so the command finds it active.
    offertables::runOffer(kOffer, 600, 3);
    const long long bonus = player.getLevelUpReward().bonusCredits;
    const long long credits = player.getCurrentCredits();
    auto command = levelUpCommand(1);
    runInQueue(command);
    // The level-up paid the bonus once, so a multiplier of 3 leaves two more: with a bonus of
    // 1000, the start adds 2000.
    EXPECT_EQ(player.getCurrentCredits(), credits + 2 * bonus);
    EXPECT_EQ(rewardEvents(), (std::vector<std::string>{"LevelUpReward " + std::to_string(2 * bonus) + " COINS"}));
    EXPECT_EQ(command->getPopupData().offerActivationType, LevelUpOfferActivationType::OfferActive);
    EXPECT_EQ(command->getPopupData().multiplier, 3);
    EXPECT_EQ(command->getPopupData().offerTimeLeft, 600);
    collect();
    EXPECT_EQ(shownToday(), 0) << "an owned offer is not shown, so not counted";
}

TEST_F(LevelUpCommandTest, AVideoOfferPaysOnceOnARewardedVideoAndCountsOneShowing) {
    levelUpFrom(1);
    offerLevelUpMultiplier(2, "VideoAd");
    // A video has to be available before the command starts, or it could not choose the offer by
    // video.
    adfill::reportVideo(true);
    const long long bonus = player.getLevelUpReward().bonusCredits;
    const long long credits = player.getCurrentCredits();
    auto command = levelUpCommand(1);
    runInQueue(command);
    EXPECT_EQ(command->getActivationType(), LevelUpOfferActivationType::OfferByVideo);
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"LevelUpMultiplier_VideoAd_Shown=1"}));
    EXPECT_EQ(player.getCurrentCredits(), credits) << "nothing paid before the video";

    harness.stepSeconds(2);
    // Calls the popup's own callback directly instead of tapping its button.
    command->getPopupData().onOfferClicked();
    EXPECT_EQ(javaPart->messagesNamed("showVideoAd").size(), 1u);
    AdsHandler::getInstance()->notifyAdClosed(0, true);
    AdsHandler::getInstance()->notifyAdClosed(0, true);  // a second report is not heard any more
    // A multiplier of 2 leaves one bonus to pay. The second report of a closed ad must not add
    // another.
    EXPECT_EQ(player.getCurrentCredits(), credits + bonus);
    EXPECT_EQ(rewardEvents(), (std::vector<std::string>{"MultiplyLevelUpBonusReward " + std::to_string(bonus) + " COINS"}));
    EXPECT_EQ(customEvents(),
              (std::vector<std::string>{"LevelUpMultiplier_VideoAd_Shown=1", "LevelUpMultiplier_VideoAd_Activated=1"}));
    EXPECT_EQ(crashLogLinesWith("multiplyLevelUpBonusAmount").size(), 1u);

    collect();
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_EQ(shownToday(), 1);
}

TEST_F(LevelUpCommandTest, AFailedVideoStepsThePopupAsideForTheFailureMessageAndPaysNothing) {
    levelUpFrom(1);
    offerLevelUpMultiplier(2, "VideoAd");
    adfill::reportVideo(true);
    const long long credits = player.getCurrentCredits();
    auto command = levelUpCommand(1);
    runInQueue(command);
    // Withdrawn only after the command has started, so the popup already carries the offer when
    // the video turns out to be gone.
    adfill::reportVideo(false);  // gone by the time the player asks for it
    harness.stepSeconds(2);
    command->getPopupData().onOfferClicked();  // no video loaded: the failure comes next frame
    harness.stepSeconds(2);
    const auto messages = popupsOf<NormalPopup>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->getName(), "ADS_FAIL");
    ASSERT_TRUE(harness.tap(harness.findAs<engine::ui::Button>("**/ADS_FAIL/**/btnOK")));
    harness.stepSeconds(2);
    EXPECT_TRUE(popupsOf<NormalPopup>().empty());
    EXPECT_EQ(player.getCurrentCredits(), credits);
    // collect() needs exactly one level-up popup, so this also proves that the popup outlived the
    // failure message and can still be collected.
    collect();
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_EQ(shownToday(), 1) << "the offer was shown";
}

TEST_F(LevelUpCommandTest, AnOfferTakenInItsDialogMultipliesTheBonus) {
    levelUpFrom(1);
    offerLevelUpMultiplier(4, "SecondaryCurrency");
    const long long bonus = player.getLevelUpReward().bonusCredits;
    const long long credits = player.getCurrentCredits();
    auto command = levelUpCommand(1);
    runInQueue(command);
    EXPECT_EQ(command->getActivationType(), LevelUpOfferActivationType::OfferBySpecialOffer);
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"LevelUpMultiplier_Gems_Shown=1"}));
    harness.stepSeconds(2);
    // The offer's dialog opens; only the result it reports for this offer pays.
    engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + SpecialOfferHandler::kResourcesFolder);
    command->getPopupData().onOfferClicked();
    EXPECT_EQ(player.getCurrentCredits(), credits);
    // Listeners hear the results of all offers, so the command has to check both the offer's type
    // and the response code before it pays.
    SpecialOfferDataModel levelUpOffer, otherOffer;
    levelUpOffer.m_type = kOffer;
    otherOffer.m_type = SpecialOfferType::XP_MULTIPLIER;
    using Code = sOfferResponseData::eResponseCode;
    // Both results miss by one condition: the first is an activation of another offer, the second
    // is the right offer but cancelled.
    for (const sOfferResponseData& ignored : {sOfferResponseData{&otherOffer, Code::ACTIVATED},
                                              sOfferResponseData{&levelUpOffer, Code::CANCELLED}}) {
        SpecialOfferHandler::notifyListeners(ignored);
    }
    EXPECT_EQ(player.getCurrentCredits(), credits);
    SpecialOfferHandler::notifyListeners(sOfferResponseData{&levelUpOffer, Code::ACTIVATED});
    // The multiplier of 4 less the bonus already paid makes three: a bonus of 500 adds 1500.
    EXPECT_EQ(player.getCurrentCredits(), credits + 3 * bonus);
    collect();
    EXPECT_EQ(shownToday(), 1);
}

// A catalogue of games 0 to 8 without 2 and 5 (ids may leave gaps) where game 3 opens at 2 stars,
// game 7 at 3 and game 8 at 4; the others are open from the start.
void loadCatalogue(engine::testing::Harness& harness) {
    using engine::Value;
    // The order matters: the version is written and loaded first, then CommonModule is dropped so
    // that its next use reads this version, and only then is the table parsed. The rows ask for
    // engine version 1.0.0, the same as the version written here.
    const std::string version = harness.writablePath() + "Configurations-test.plist";
    engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", Value("1.0.0")}}, version);
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(version);
    CommonModule::destroyInstance();  // it reads the app's version once
    engine::ValueVector rows;
    for (int level : {0, 1, 3, 4, 6, 7, 8}) {
        const int stars = level == 3 ? 2 : level == 7 ? 3 : level == 8 ? 4 : 0;
        rows.emplace_back(engine::ValueMap{{"level", Value(level)},
                                           {"MinRequiredEngineVersion", Value("1.0.0")},
                                           {"platform", Value("all")},
                                           {"UnlockStars", Value(stars)}});
    }
    const std::string table = harness.writablePath() + "Levels.plist";
    engine::FileUtils::getInstance()->writeValueMap({{"results", Value(std::move(rows))}}, table);
    ASSERT_TRUE(LevelConfigHandler::parseLevelConfig(table));
}

TEST_F(LevelUpCommandTest, TheHighestGameTheNewStarsUnlockIsOfferedOnlyInTheBaseGameWithNothingPending) {
    loadCatalogue(harness);
    // A game counts as unlocked when its stars lie above the count before the spin and not above
    // the count after it. From 1 to 3 stars that holds for game 3 (2 stars) and game 7 (3 stars),
    // and the higher one wins. From 4 to 5 it holds for none, as game 8 was open at 4 already, so
    // `unlocked` is 0. `canOpen` is independent of that: it stays true there because nothing
    // stands in the way.
    struct Case {
        const char* title;
        int starsBeforeSpin;
        int starsAfterSpin;
        const char* mode;
        bool pending;
        int playedLevel;
        int unlocked;
        bool canOpen;
    } cases[] = {
        {"1 to 3 stars: games 3 and 7", 1, 3, nullptr, false, 1, 7, true},
        {"1 to 2 stars: game 3", 1, 2, nullptr, false, 1, 3, true},
        {"4 to 5 stars: nothing", 4, 5, nullptr, false, 1, 0, true},
        {"in free spins", 1, 3, "FreeSpins", false, 1, 7, false},
        {"with a transition pending", 1, 3, nullptr, true, 1, 7, false},
        {"while game 7 is played", 1, 3, nullptr, false, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reopen();
        if (c.mode != nullptr) enter(c.mode);
        if (c.pending) pend("FreeSpins");
        // Only the last star is really gained here. For 1 to 3 stars the player is set to 2 and
        // raised to 3, while the command is told 1 and so has two stars' worth of games to look
        // through.
        levelUpFrom(c.starsAfterSpin - 1);
        player.currentLevelIndex = c.playedLevel;
        auto command = levelUpCommand(c.starsBeforeSpin);
        CommandQueue local;
        local.push(command);
        local.start();
        // Put back before the expectations, so they read what the command worked out at its start,
        // while `playedLevel` was current.
        player.currentLevelIndex = 1;
        EXPECT_EQ(command->getPopupData().unlockedGameIndex, c.unlocked);
        EXPECT_EQ(command->getPopupData().canPlayUnlockedGame, c.canOpen);
        // The walk goes over the games there are: a gap is no unknown game to report.
        EXPECT_EQ(crashLogLinesWith("throwAssertForInvalidValue"), std::vector<std::string>{});
        // These cases never collect, so the popup is removed by hand before the next one opens its
        // own.
        popupLayer->removeAllChildren();
    }
    // Both singletons hold the test's configuration and version, which must not carry over into
    // later tests.
    ConfigurationStorageHandler::destroyInstance();
    CommonModule::destroyInstance();
}

TEST_F(LevelUpCommandTest, ACommandThatGoesBeforeItsSequenceEndedHearsNoMoreOfferResults) {
    levelUpFrom(1);
    auto command = levelUpCommand(1);
    // The raw address serves only as a key for the lookup after the command is gone and is not
    // dereferenced. The first check also shows that registration comes with creation, before any
    // start.
    LevelUpCommand* address = command.get();
    EXPECT_TRUE(SpecialOfferHandler::isListenerRegistered(address));
    command.reset();
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(address));
    EXPECT_EQ(crashLogLinesWith("LevelUpCommand Destructor Called").size(), 1u);
}

TEST_F(LevelUpCommandTest, StarsBeforeTheSpinMustNeitherBeNegativeNorAboveTheCurrentStars) {
    levelUpFrom(1);
    expectViolation([&] { levelUpCommand(-1); }, "starsBeforeSpin can not be negative.");
    // The two limits are checked at different times. A negative count is refused on creation,
    // while the upper limit depends on the player's stars at the start: they are 2 here, so
    // creating with 3 passes and start() stops.
    auto command = levelUpCommand(3);
    // The command is started directly rather than by a queue, so the test supplies the completion
    // callback itself.
    command->setCompleteCallback([] {});
    expectViolation([&] { command->start(); }, "m_starsBeforeSpin shouldn't be greater than currentStarCount.");
}

}  // namespace
