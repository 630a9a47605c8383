/*
 * Runs the commands that open a level's game modes, covering level animations, meter display and
 * the external trigger offer, each queued in front of a probe or started by hand. The probe writes
 * to the journal when it starts, so an empty journal means the command still holds the queue and
 * "start after" means it has let go. The harness steps frames one by one, which makes waiting
 * times countable. For an external trigger, the trigger text goes into externalTriggers first,
 * then the gift is requested, then the command runs and the popup is answered by its button. The
 * handlers behind static instances are shared between tests, so the fixture tears them down.
 */
#include <memory>
#include <string>
#include <vector>

#include "FactoryTestSupport.h"
#include "ads/AdsHandler.h"
#include "commands/gamemodes/ExternalTriggerCommand.h"
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"
#include "commands/gamemodes/LevelTriggerAnimationStarterCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "engine/editor/Timeline.h"
#include "engine/editor/TimelineData.h"
#include "commonui/LocalizationHandler.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "rewards/FreeSpinsHandler.h"
#include "services/config/ParseHandler.h"
#include "support/FreeSpinsFixtures.h"

namespace {

// The count is spliced in as raw JSON, so callers pass the brackets too. "[12]" gives one fixed
// count that an offer can name, while "[5, 9]" gives a choice, which the popup data refuses.
std::string externalTrigger(const std::string& freeSpinCount) {
    return R"({"LevelIndex": 2, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
               "ActionProperties": {"FreeSpinCount": )" +
           freeSpinCount + "}}";
}

class GameModeCommandsTest : public CommandFactoryTest {
public:
    // These instances are not members of the fixture, so a gift request or loaded texts would
    // otherwise carry over into the next test.
    ~GameModeCommandsTest() override {
        FreeSpinsHandler::destroyInstance();
        AdsHandler::destroyInstance();  // the gift's popup asks it whether a video is ready
        ParseHandler::destroyInstance();
        LocalizationHandler::reset();
    }

    // A level animation layer whose child `name` plays the level animation of that name over
    // `frames` frames.
    engine::Node* levelAnimationLayer(const std::string& name, int frames) {
        // Child and timeline share one tag, so the running timeline can be looked up among the
        // child's actions by the child's own tag. The animation entry spans 0 to `frames`, the
        // timeline's full length, so its end and the timeline's end fall together.
        engine::Node* layer = addNode();
        engine::Node* child = engine::Node::create();
        child->setName(name);
        child->setTag(11);
        layer->addChild(child);
        auto data = std::make_shared<engine::TimelineData>();
        data->duration = frames;
        data->animations.push_back({name, 0, frames});
        engine::Timeline* timeline = engine::Timeline::create(data);
        timeline->setTag(child->getTag());
        child->runAction(timeline);
        return layer;
    }

    // Frames stepped until the probe queued after the command starts; -1 after `limit`.
    int framesUntilAfter(int limit = 200) {
        // The journal is checked before each step, so 0 means the command ended inside start() and
        // n means the probe started during the nth step.
        for (int frame = 0; frame <= limit; ++frame) {
            if (!journal.empty()) return frame;
            harness.step();
        }
        return -1;
    }

    // The free-spins gift asked for on the scene, so that the command's offer shows there as the
    // player sees it; the game's own scenes and sounds.
    void askForTheGift() {
        // The search paths and the language file have to be in place before the popup is shown,
        // since its scene, sounds and texts are looked up through them.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile(std::string(SLOT_RESOURCES_DIR) + "data/", "GameText");
        ParseHandler::initialize("app-id", "rest-key", "");  // no backend: the table request fails at once
        // The gift is built from the same trigger text that the calling tests add to
        // externalTriggers: level 2 with 12 free spins.
        freespinsfixtures::startGift(freespinsfixtures::giftEntry(externalTrigger("[12]")),
                                     nullptr);
        // The callback runs after this method has returned, when the player answers, so it
        // captures the fixture and stores into a member instead of a local.
        FreeSpinsHandler::showFreeSpinsPopup(scene, [this](bool accepted) { answers.push_back(accepted); }, false);
    }
    // The number of free spins the shown offer names, then the player's answer by its button.
    std::string answerOffer(const std::string& button) {
        // A few frames pass first so that the popup can appear. The label's text is copied before
        // the button is pressed, because the answer may close the popup and take the label with
        // it. When there is no popup, the returned text makes the caller's comparison fail with a
        // readable value.
        harness.step(20);
        MegaFreeSpinsPopup* popup = freespinsfixtures::shownGiftPopup(scene);
        if (popup == nullptr) return "no offer";
        const std::string spins = harness.findAs<engine::ui::BitmapText>("**/txtSpinsNumber", popup)->getString();
        freespinsfixtures::answerGiftPopup(harness, scene, button);
        return spins;
    }

    // Like runInQueue, on a queue of its own: the probe of an earlier run never completes.
    void runInNewQueue(const std::shared_ptr<Command>& command) {
        // The journal is cleared before the start, since a command that ends inside start() lets
        // the probe write at once. Each queue sits behind its own pointer, so growing the vector
        // does not move a queue that is still in use.
        journal.clear();
        CommandQueue& fresh = *queues.emplace_back(std::make_unique<CommandQueue>());
        fresh.push(command);
        fresh.push(probe("after", journal));
        fresh.start();
    }

    // Keeps the queues with their waiting probes until the test ends. As members of the derived
    // class they are destroyed before the inherited journal that the probes write to.
    std::vector<std::unique_ptr<CommandQueue>> queues;
    // What the player answered to each gift popup, in order; true means accepted.
    std::vector<bool> answers;
    // Level indexes handed to the external trigger command's callback; it stays empty as long as
    // no offer is accepted.
    std::vector<int> openedLevels;
};

// --- Names and conditions ------------------------------------------------------------------

TEST_F(GameModeCommandsTest, EveryLevelOpeningCommandIsNamedAndNoneIsCancellable) {
    const struct {
        std::shared_ptr<Command> command;
        const char* name;
    } commands[] = {
        {factory->createLevelOppeningAnimationStarterCommand(), "startLevelOppeningAnimationCommand"},
        {factory->createLevelTriggerAnimationStarterCommand(), "LevelTriggerAnimationStarterCommand"},
        {factory->createExternalTriggerCommand([](int) {}), "ExternalTriggerCommand"},
        {factory->createMeterUIShowCommand(*grid), "MeterUIShowCommand"},
        {factory->createMeterUIShowCommandOnGameModeChange(*grid), "MeterUIShowCommand"},
        {factory->createMeterUIShowCommandOnLevelOpen(*grid), "MeterUIShowCommand"},
    };
    for (const auto& entry : commands) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_FALSE(entry.command->isCancellable()) << entry.name;
    }
    // Each create call has to give a new object, because a command carries its own completion
    // state and callback.
    EXPECT_NE(factory->createMeterUIShowCommand(*grid), factory->createMeterUIShowCommand(*grid));
}

TEST_F(GameModeCommandsTest, MetersAreNotShownInAGameModeWithoutMetersAndTheQueueGoesOnOnce) {
    // "Default" has no meters; nothing starting has meters either.
    int calls = 0;
    for (auto command : {factory->createMeterUIShowCommandOnLevelOpen(*grid),
                         factory->createMeterUIShowCommandOnGameModeChange(*grid)}) {
        // The callback is set before start(), since a skipped command reports back from inside it.
        // Skipping calls the callback but leaves isComplete() false, which tells it apart from a
        // command that ran.
        command->setCompleteCallback([&] { ++calls; });
        command->start();
        EXPECT_FALSE(command->isComplete()) << "skipped, not run";
    }
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(meterUI.getMeterUIs().empty());
}

// --- Level animations ----------------------------------------------------------------------

TEST_F(GameModeCommandsTest, TheOpeningAndTriggerCommandsCompleteAtTheEndOfTheirAnimations) {
    // The create functions are plain function pointers. Lambdas without a capture convert to them,
    // so the factory is passed as an argument.
    const struct {
        const char* animation;
        std::shared_ptr<Command> (*create)(const CommandFactory&);
    } cases[] = {
        {"OpeningLevelAnimation",
         [](const CommandFactory& f) -> std::shared_ptr<Command> {
             return f.createLevelOppeningAnimationStarterCommand();
         }},
        {"TriggerAnimation",
         [](const CommandFactory& f) -> std::shared_ptr<Command> {
             return f.createLevelTriggerAnimationStarterCommand();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation);
        // The new layer holds just the animation of this case, so the command can complete on no
        // other one.
        commonAnimations.init(levelAnimationLayer(c.animation, 30));
        runInNewQueue(c.create(*factory));
        // The timeline is 30 frames long and the probe starts during the 30th step; a smaller
        // number would mean the command does not wait for the end.
        EXPECT_EQ(framesUntilAfter(), 30);
        EXPECT_EQ(journal, (Journal{"start after"}));
    }
}

// No frame is stepped here, so the probe's entry can only come from within start(). The layer
// exists but has no children, hence no animation to wait for.
TEST_F(GameModeCommandsTest, ALevelWithoutTheAnimationsGoesOnInsideStart) {
    commonAnimations.init(addNode());
    runInNewQueue(factory->createLevelOppeningAnimationStarterCommand());
    EXPECT_EQ(journal, (Journal{"start after"}));
    runInNewQueue(factory->createLevelTriggerAnimationStarterCommand());
    EXPECT_EQ(journal, (Journal{"start after"}));
}

// --- External trigger ----------------------------------------------------------------------

TEST_F(GameModeCommandsTest, AnAcceptedExternalTriggerOpensItsLevelAndKeepsTheTrigger) {
    // The trigger has to be waiting before the command starts, because the command takes its offer
    // from it.
    ASSERT_TRUE(externalTriggers.addTriggerJson(externalTrigger("[12]")));
    askForTheGift();
    runInQueue(factory->createExternalTriggerCommand([&](int level) { openedLevels.push_back(level); }));
    EXPECT_TRUE(journal.empty()) << "the command waits for the player";
    EXPECT_EQ(answerOffer("btnFreeSpins"), "12");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(openedLevels, std::vector<int>{2});
    EXPECT_TRUE(externalTriggers.hasUnhandledTriggerData()) << "the level's scene takes it";
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GameModeCommandsTest, ADeclinedExternalTriggerIsDroppedWithoutOpeningALevel) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "the player closes the offer" : "the offer cannot be shown: nobody asked for it");
        ASSERT_TRUE(externalTriggers.addTriggerJson(externalTrigger("[12]")));
        // Removes the gift request of the previous round. Without this the second round would
        // still find someone asking for the offer, and the command would wait for an answer.
        FreeSpinsHandler::destroyInstance();
        if (shown) {
            askForTheGift();
        }
        runInNewQueue(factory->createExternalTriggerCommand([&](int level) { openedLevels.push_back(level); }));
        if (shown) {
            EXPECT_EQ(answerOffer("btnClose"), "12");
        }
        // openedLevels is not cleared between the rounds, so this covers the earlier round as
        // well.
        EXPECT_TRUE(openedLevels.empty());
        EXPECT_FALSE(externalTriggers.hasUnhandledTriggerData());
        EXPECT_EQ(journal, (Journal{"start after"}));
    }
}

TEST_F(GameModeCommandsTest, AnExternalTriggerOfferNeedsAWaitingTriggerWithAFixedFreeSpinCount) {
    // One command object serves all three checks, because the popup data is read from the waiting
    // trigger at each call and not stored at creation.
    auto command = factory->createExternalTriggerCommand([](int) {});
    expectViolation([&] { command->getUnhandledTriggerPopupData(); },
                    "Trying to access a non-existent external trigger data");
    ASSERT_TRUE(externalTriggers.addTriggerJson(externalTrigger("[5, 9]")));
    expectViolation([&] { command->getUnhandledTriggerPopupData(); },
                    "Attempting to get external trigger popup data from a trigger with randomized FreeSpinCount");
    // The trigger with [5, 9] was never handled, yet the next error is about this one, so the
    // trigger added last is the one that is read.
    ASSERT_TRUE(externalTriggers.addTriggerJson(
        R"({"LevelIndex": 2, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
            "ActionProperties": {"Multiplier": [2]}})"));
    expectViolation([&] { command->getUnhandledTriggerPopupData(); },
                    "FreeSpinCount property is not defined in the external trigger in free spin popup");
}

}  // namespace
