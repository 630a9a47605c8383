#include "FactoryTestSupport.h"
#include "engine/actions/IntervalActions.h"

namespace {

TEST_F(CommandFactoryTest, NamesEachCommand) {
    const auto noop = [] {};
    const std::shared_ptr<Command> first = factory->createFunctionCommand(noop, "first");
    struct Named {
        std::shared_ptr<Command> command;
        const char* name;
    } commands[] = {
        {factory->createActionCommand(node, engine::Delay::create(1.0f), "someAction"), "someAction"},
        {first, "first"},
        {factory->createDelayedFunctionCommand(1.0f, node, noop), ""},
        {factory->createParallelCommandForTwoCommands(first, factory->createFunctionCommand(noop, "")), ""},
        {factory->createDelayBeforeWinAnimationsCommand(node), "delayAnimationsCommand"},
        {factory->createGridUpdateWithTransitionInCommand(*grid, node, noop), "gridUpdateWithTransitionInCommand"},
        {factory->createGridUpdateWithTransitionOutCommand(*grid, node, noop), "gridUpdateWithTransitionOutCommand"},
        {factory->createGridUpdateWithHiddenSelectionCommand(*grid, 1.0f, node, noop), ""},
        {factory->createGridUpdateWithDirectFreeSpinPopupCommand(*grid, node, noop),
         "gridUpdateCommandWithDirectFreeSpinPopupCommand"},
        {factory->createFunctionCommandWithDirectFreespinPredicate(*grid, noop),
         "functionCommandWithDirectFreespinPredicate"},
        {factory->createFunctionCommandWithTransitionInPredicate(*grid, noop),
         "functionCommandWithTransitionInPredicate"},
        {factory->createFunctionCommandWithTransitionOutPredicate(*grid, noop),
         "functionCommandWithTransitionOutPredicate"},
    };
    for (const Named& named : commands) {
        EXPECT_EQ(named.command->getName(), named.name);
        EXPECT_FALSE(named.command->isStarted()) << named.name;
    }
    EXPECT_NE(factory->createDelayBeforeWinAnimationsCommand(node), factory->createDelayBeforeWinAnimationsCommand(node))
        << "every call builds a new command";
}

TEST_F(CommandFactoryTest, GridUpdatesWaitTheirDelays) {
    commonAnimations.init(layerWithTransitionOut(90));
    const auto noop = [] {};
    struct Delay {
        const char* title;
        std::shared_ptr<ActionCommand> command;
        float seconds;
    } delays[] = {
        {"transition in", factory->createGridUpdateWithTransitionInCommand(*grid, node, noop), 0.5f},
        {"transition out: half its 1.5 s animation", factory->createGridUpdateWithTransitionOutCommand(*grid, node, noop),
         0.75f},
        {"hidden selection", factory->createGridUpdateWithHiddenSelectionCommand(*grid, 0.3f, node, noop), 0.3f},
        {"direct free-spin popup", factory->createGridUpdateWithDirectFreeSpinPopupCommand(*grid, node, noop), 1.0f},
        {"delayed function", factory->createDelayedFunctionCommand(0.2f, node, noop), 0.2f},
        {"before win animations", factory->createDelayBeforeWinAnimationsCommand(node), 0.5f},
    };
    for (const Delay& delay : delays) {
        SCOPED_TRACE(delay.title);
        EXPECT_EQ(delay.command->getTarget(), node);
        EXPECT_FLOAT_EQ(delay.command->getAction()->getDuration(), delay.seconds);
    }
}

TEST_F(CommandFactoryTest, DelayedFunctionRunsInTheFrameItsDelayEnds) {
    int calls = 0;
    runInQueue(factory->createDelayedFunctionCommand(0.5f, node, [&] { ++calls; }));
    harness.step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(journal.empty());
    harness.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal, (Journal{"start after"})) << "completed in the same frame";
}

TEST_F(CommandFactoryTest, WithoutTransitionOutTimelineTheGridChangesInTheNextFrame) {
    enter("FreeSpins");
    lastFreeSpinComing();
    spin();
    int calls = 0;
    runInQueue(factory->createGridUpdateWithTransitionOutCommand(*grid, node, [&] { ++calls; }));
    EXPECT_EQ(calls, 0) << "not inside start()";
    harness.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(CommandFactoryTest, ConditionalCommandsRunOnlyWhenTheirGameModeChangeHappened) {
    using F = CommandFactoryTest;
    using Make = std::shared_ptr<Command> (*)(F&, const std::function<void()>&);
    struct Case {
        const char* title;
        Make make;
        void (*happened)(F&);
        void (*other)(F&);
    } cases[] = {
        {"grid update with transition in",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createGridUpdateWithTransitionInCommand(*t.grid, t.node, f);
         },
         [](F& t) { t.enter("FreeSpins"); }, [](F& t) { t.enter("PlainSpins"); }},
        {"function with transition in",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createFunctionCommandWithTransitionInPredicate(*t.grid, f);
         },
         [](F& t) { t.enter("FreeSpins"); }, [](F& t) { t.enter("PlainSpins"); }},
        {"grid update with transition out",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createGridUpdateWithTransitionOutCommand(*t.grid, t.node, f);
         },
         [](F& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.spin();
         },
         [](F& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.pend("OtherSpins");
             t.spin();
         }},
        {"function with transition out",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createFunctionCommandWithTransitionOutPredicate(*t.grid, f);
         },
         [](F& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.spin();
         },
         [](F& t) { t.spin(); }},
        {"grid update with direct free-spin popup",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createGridUpdateWithDirectFreeSpinPopupCommand(*t.grid, t.node, f);
         },
         [](F& t) { t.enter("PlainSpins"); },
         [](F& t) { t.enter("PlainSpins", TransitionType::HiddenSelectionPopup); }},
        {"function with direct free-spin popup",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createFunctionCommandWithDirectFreespinPredicate(*t.grid, f);
         },
         [](F& t) { t.enter("PlainSpins"); }, [](F& t) { t.enter("FreeSpins"); }},
        {"grid update with hidden selection",
         [](F& t, const std::function<void()>& f) -> std::shared_ptr<Command> {
             return t.factory->createGridUpdateWithHiddenSelectionCommand(*t.grid, 0.25f, t.node, f);
         },
         [](F& t) { t.pend("PlainSpins", TransitionType::HiddenSelectionPopup); },
         [](F& t) { t.pend("PlainSpins"); }},
    };
    for (const Case& test : cases) {
        for (bool happened : {true, false}) {
            SCOPED_TRACE(std::string(test.title) + (happened ? ": happened" : ": did not happen"));
            reopen();
            (happened ? test.happened : test.other)(*this);
            int calls = 0;
            journal.clear();
            runInQueue(test.make(*this, [&] { ++calls; }));
            if (!happened) {
                EXPECT_EQ(journal, (Journal{"start after"})) << "skipped at once";
            }
            harness.step(61);
            EXPECT_EQ(calls, happened ? 1 : 0);
            EXPECT_EQ(journal, (Journal{"start after"}));
            static_cast<ProbeCommand&>(*queue.front()).finish();
        }
    }
}

TEST_F(CommandFactoryTest, DelayBeforeWinAnimationsIsCancelableAsTheSettingSays) {
    for (bool isCancelable : {true, false}) {
        SCOPED_TRACE(isCancelable ? "cancelable" : "not cancelable");
        std::unique_ptr<GameSettingsManager> gameSettings = settingsWithCancelableDelay(isCancelable);
        std::unique_ptr<CommandFactory> other = makeFactory(*gameSettings);
        std::shared_ptr<DelayBeforeWinAnimationsCommand> delay = other->createDelayBeforeWinAnimationsCommand(node);
        EXPECT_EQ(delay->isCancellable(), isCancelable);

        journal.clear();
        runInQueue(delay);
        harness.step(10);
        queue.cancel();
        if (isCancelable) {
            EXPECT_EQ(journal, (Journal{"request after", "start after"})) << "dropped at once";
            EXPECT_FALSE(delay->isComplete());
            harness.step(60);
            EXPECT_FALSE(delay->isComplete()) << "a dropped delay never completes";
        } else {
            EXPECT_EQ(journal, (Journal{"request after"}));
            harness.step(19);
            EXPECT_EQ(journal.back(), "request after");
            harness.step(1);
            EXPECT_EQ(journal.back(), "start after") << "the delay ran out after 0.5 s";
            EXPECT_TRUE(delay->isComplete());
        }
        static_cast<ProbeCommand&>(*queue.front()).finish();
        ASSERT_TRUE(queue.isEmpty());
    }
}

TEST_F(CommandFactoryTest, ParallelCommandsGrowOneByOne) {
    auto slow = factory->createActionCommand(node, engine::Delay::create(0.5f), "slow");
    auto parallel = factory->createParallelCommandForTwoCommands(slow, instant("A", journal));
    factory->addParallelCommand(parallel, instant("B", journal));
    EXPECT_EQ(parallel->getCommands().size(), 3u);
    runInQueue(parallel);
    EXPECT_EQ(journal, (Journal{"start A", "start B"}));
    harness.step(30);
    EXPECT_EQ(journal.back(), "start after");
}

}  // namespace
