/*
 * Checks the common behaviour of popups: the order of hooks, sounds and context lines over one
 * life, who gets touches and the back key in each state, and what happens when show and hide
 * overlap. A probe popup overrides the hooks and writes each call into a journal that it shares
 * with the fixture. The fixture gives the journal a drain function that slips in the sounds and
 * context lines heard since the last entry, so one list holds the whole story in order. Time moves
 * by harness steps, with nine steps for each animation of the fixture scene. Broken set-ups, the
 * sound files and scaling to the screen are covered at the end.
 */
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/BasicPopup.h"
#include "commonui/NodeCreation.h"
#include "engine/audio/SoundInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

using commonuitest::PopupTest;

namespace {

// What a popup did, in order: its hooks, plus the sounds and context lines that came in between.
struct Journal {
    std::vector<std::string> entries;
    std::function<void(std::vector<std::string>&)> drain;  // adds what happened since the last note

    void note(const std::string& what) {
        if (drain) {
            // Draining comes first: what happened before this hook has to stand in front of it in
            // the list.
            drain(entries);
        }
        entries.push_back(what);
    }
};

// A popup on the fixture scene "TestPopup.csb" (appear, idle and disappear of 9 steps each)
// that writes every hook into a journal.
class ProbePopup : public BasicPopup {
public:
    // The tests fill this by position, as in {"TestPopup.csb", "", "", "", "btnClose"}, so the
    // order of the fields matters. An empty animation name means that this step has no animation.
    struct Setup {
        std::string scene = "TestPopup.csb";
        std::string appear = "Appear";
        std::string idle = "Idle";
        std::string disappear = "Disappear";
        std::string closeButton = "btnClose";  // "" for none
    };

    static ProbePopup* create(std::shared_ptr<Journal> journal, const Setup& setup) {
        // If init fails, the RefPtr frees the popup on return. Otherwise the autorelease pool
        // holds it until the frame ends, so a test either attaches it or keeps its own reference.
        engine::RefPtr<ProbePopup> popup = NodeCreation::adopt(new (std::nothrow) ProbePopup(std::move(journal)));
        if (!popup || !popup->init(setup)) {
            return nullptr;
        }
        return NodeCreation::autoreleased(popup);
    }

    // Writes straight into the list without draining. The journal is shared, so it is still there
    // to take this entry whoever held the popup last.
    ~ProbePopup() override { m_journal->entries.push_back("destroyed"); }

    using BasicPopup::init;
    // The base init has to come first, as it provides the layer and the timeline used below. The
    // timeline must then run as an action on the layer, or its frames wouldn't advance with the
    // steps.
    bool init(const Setup& setup) {
        if (!BasicPopup::init(setup.scene)) {
            return false;
        }
        m_popupLayer->runAction(m_timeline);
        // An empty name skips the button, while a name the panel doesn't have stops at a contract
        // check.
        if (!setup.closeButton.empty()) {
            initCloseButton(panel(), setup.closeButton);
        }
        initDefaultAnimations(setup.appear, setup.idle, setup.disappear);
        return true;
    }

    engine::Node* panel() const { return m_popupLayer->getChildByName("centerContainer")->getChildByName("panel"); }
    engine::ui::Button* actionButton() const {
        return dynamic_cast<engine::ui::Button*>(panel()->getChildByName("btnAction"));
    }

    void playShowAnimation(const std::function<void()>& onShown) override {
        // Each override notes itself before it passes the call on, so whatever the base does, such
        // as playing the sound, lands behind the hook's name in the journal.
        m_journal->note("playShowAnimation");
        BasicPopup::playShowAnimation(onShown);
    }
    void playHideAnimation(const std::function<void()>& finish) override {
        m_journal->note("playHideAnimation");
        BasicPopup::playHideAnimation(finish);
    }
    void playPopupAppearSFX() override {
        m_journal->note("appearSfx");
        BasicPopup::playPopupAppearSFX();
    }
    void playPopupDisappearSFX() override {
        m_journal->note("disappearSfx");
        BasicPopup::playPopupDisappearSFX();
    }
    // This hook, onHideStarted and onHideFinished end in the journal; onShowFinished goes on to
    // the base as well.
    void onShowStarted() override { m_journal->note("onShowStarted"); }
    void onShowFinished() override {
        m_journal->note("onShowFinished");
        BasicPopup::onShowFinished();
    }
    void onHideStarted() override { m_journal->note("onHideStarted"); }
    void onHideFinished() override { m_journal->note("onHideFinished"); }

protected:
    explicit ProbePopup(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}

private:
    std::shared_ptr<Journal> m_journal;
};

class BasicPopupTest : public PopupTest {
protected:
    BasicPopupTest() : journal(std::make_shared<Journal>()) {
        // Adds only what lies beyond the two marks and then moves them up, so nothing is written
        // twice. Between two notes the context lines go in before the sounds, whatever their real
        // order was.
        journal->drain = [this](std::vector<std::string>& out) {
            const std::vector<std::string> states = contextStates();
            for (size_t i = seenStates; i < states.size(); ++i) {
                out.push_back("context " + states[i]);
            }
            seenStates = states.size();
            const std::vector<std::string> sounds = soundsPlayed();
            for (size_t i = seenSounds; i < sounds.size(); ++i) {
                out.push_back("sound " + sounds[i]);
            }
            seenSounds = sounds.size();
        };
    }
    // A popup still on the scene can outlive this part of the fixture and keeps the journal alive.
    // Without the reset, a late note would call a function that captures a destroyed object.
    ~BasicPopupTest() override { journal->drain = nullptr; }

    ProbePopup* make(const ProbePopup::Setup& setup = {}) { return ProbePopup::create(journal, setup); }
    // Shown on the running scene.
    ProbePopup* open(const ProbePopup::Setup& setup = {}) {
        ProbePopup* popup = make(setup);
        popup->showPopup(scene);
        return popup;
    }
    // The journal entries after the first `from`, with what happened since the last note.
    std::vector<std::string> entries(size_t from = 0) {
        // Drains without adding a note, so sounds and context lines after the last hook are
        // included too.
        journal->drain(journal->entries);
        return std::vector<std::string>(journal->entries.begin() + static_cast<long>(from), journal->entries.end());
    }
    size_t count(const std::string& entry) {
        size_t n = 0;
        // Counting goes through entries(), so it also moves pending sounds and context lines into
        // the journal at this point.
        for (const std::string& e : entries()) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<Journal> journal;
    size_t seenStates = 0;
    size_t seenSounds = 0;
};

constexpr int kAnimationSteps = 9;  // each animation of the fixture spans frames n .. n + 9

TEST_F(BasicPopupTest, OneLifeRunsTheHooksSoundsAndContextLinesInOrder) {
    engine::RefPtr<ProbePopup> popup = open();
    EXPECT_TRUE(popup->isVisible());
    harness.step(kAnimationSteps - 1);
    EXPECT_EQ(count("onShowFinished"), 0u);
    harness.step();
    EXPECT_EQ(count("onShowFinished"), 1u);
    // The idle animation loops from then on.
    harness.step(3 * (kAnimationSteps + 1));
    EXPECT_TRUE(popup->getTimeline()->isPlaying());
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 10);
    EXPECT_EQ(count("onShowFinished"), 1u);

    // Six entries belong to the show: its start, the context line, the sound hook, the sound, the
    // animation and its end.
    const size_t hideStart = entries().size();
    // The caller's note should land after the "Closed" context line and before onHideFinished, as
    // the expected list shows.
    popup->hide([this] { journal->note("caller onHidden"); });
    harness.step(kAnimationSteps - 1);
    EXPECT_EQ(count("onHideFinished"), 0u);
    EXPECT_NE(popup->getParent(), nullptr);
    harness.step();
    EXPECT_EQ(popup->getParent(), nullptr);
    // Drops the last reference. The creation reference went with an earlier frame, so the
    // destructor runs here and "destroyed" closes the list.
    popup = nullptr;

    const std::vector<std::string> expected = {
        "onShowStarted", "context Opened", "appearSfx", "sound Default_PopUpsAppear_Sound", "playShowAnimation",
        "onShowFinished", "onHideStarted", "disappearSfx", "sound Default_PopUpsDisapear_Sound",
        "playHideAnimation", "context Closed", "caller onHidden", "onHideFinished", "destroyed"};
    EXPECT_EQ(entries(), expected);
    EXPECT_GE(hideStart, 6u);
    // The context lines name the popup's own class.
    for (const std::string& line : crashLogLines()) {
        EXPECT_NE(line.find("ProbePopup"), std::string::npos) << line;
    }
}

TEST_F(BasicPopupTest, TouchesAndTheBackKeyFollowThePopupsState) {
    int behindTaps = 0;
    int backsBehind = 0;
    engine::ui::Button* behind = addButtonBehind(engine::Vec2(100, 100), engine::Size(100, 100), &behindTaps);
    listenForBackBehind(&backsBehind);
    engine::RefPtr<ProbePopup> popup = make();
    int ownTaps = 0;
    popup->actionButton()->addClickEventListener([&ownTaps](engine::Ref*) { ++ownTaps; });

    struct Expect {
        bool ownButton;
        bool behind;
        bool backPassesOn;
    };
    // Compares the counters before and after, so a probe doesn't depend on the taps made earlier.
    // It presses back as well, which means it fits only states in which that key can't close the
    // popup.
    auto probe = [&](const char* state, Expect expect) {
        SCOPED_TRACE(state);
        const int own = ownTaps;
        const int taps = behindTaps;
        const int backs = backsBehind;
        harness.tap(popup->actionButton());
        harness.tap(behind);
        EXPECT_EQ(ownTaps - own, expect.ownButton ? 1 : 0);
        EXPECT_EQ(behindTaps - taps, expect.behind ? 1 : 0);
        const size_t clicks = countSound("btn-click");
        harness.pressBack();
        EXPECT_EQ(backsBehind - backs, expect.backPassesOn ? 1 : 0);
        EXPECT_EQ(countSound("btn-click"), clicks);  // never closes here
    };

    // Off the scene, the popup gets no touches and blocks none.
    probe("constructed, not attached", {false, true, true});
    scene->addChild(popup.get());
    // Attached but not yet shown, it already swallows touches, its own button included, while the
    // back key still passes on.
    probe("initialised", {false, false, true});
    popup->show();
    harness.step(kAnimationSteps - 1);
    // From the start of the show the back key is held back as well, though it doesn't close the
    // popup yet.
    probe("appearing", {false, false, false});
    harness.step();
    EXPECT_TRUE(popup->isBackButtonEnabled());
    // Shown: the popup's own widgets only; the back key is not probed here, it would close.
    const int own = ownTaps;
    const int behindBefore = behindTaps;
    const int backsBefore = backsBehind;
    harness.tap(popup->actionButton());
    harness.tap(behind);
    EXPECT_EQ(ownTaps, own + 1);
    EXPECT_EQ(behindTaps, behindBefore);
    // Even a shown popup's own button stays dead until touches are enabled again.
    popup->disableAllTouches();
    harness.tap(popup->actionButton());
    EXPECT_EQ(ownTaps, own + 1);
    popup->enableAllTouches();
    harness.tap(popup->actionButton());
    EXPECT_EQ(ownTaps, own + 2);

    // The back key closes the shown popup with the click sound and the disappear sequence.
    harness.pressBack();
    EXPECT_EQ(backsBehind, backsBefore);
    EXPECT_EQ(countSound("btn-click"), 1u);
    EXPECT_EQ(count("onHideStarted"), 1u);
    harness.step(kAnimationSteps - 1);
    // One step before the end of the hide everything is still swallowed. The back press made here
    // must not start a second hide, as the count after it confirms.
    probe("hiding", {false, false, false});
    EXPECT_EQ(count("onHideStarted"), 1u);
    harness.step();
    EXPECT_EQ(popup->getParent(), nullptr);
    // The RefPtr keeps the popup alive, so its button can still be tapped here, without effect.
    probe("removed", {false, true, true});
}

TEST_F(BasicPopupTest, WithoutAnimationsShowAndHideCompleteInsideTheCall) {
    engine::RefPtr<ProbePopup> popup = make({"TestPopup.csb", "", "", "", "btnClose"});
    int ownTaps = 0;
    popup->actionButton()->addClickEventListener([&ownTaps](engine::Ref*) { ++ownTaps; });
    popup->showPopup(scene);
    EXPECT_EQ(count("onShowFinished"), 1u);
    EXPECT_TRUE(popup->isBackButtonEnabled());
    harness.tap(popup->actionButton());
    EXPECT_EQ(ownTaps, 1);

    bool hidden = false;
    popup->hide([&hidden] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(count("onHideFinished"), 1u);
    EXPECT_EQ(popup->getParent(), nullptr);

    // A popup nobody else holds is gone before hide returns.
    ProbePopup* other = make({"TestPopup.csb", "", "", "", ""});
    other->showPopup(scene);
    harness.step();  // the creation reference is drained; the scene alone owns it
    // The first popup is still held by its RefPtr, so a rise by one can come only from the second.
    const size_t destroyedBefore = count("destroyed");
    other->hide({});
    EXPECT_EQ(count("destroyed"), destroyedBefore + 1);
}

TEST_F(BasicPopupTest, HideDuringTheAppearAnimationReplacesTheShowCompletion) {
    int behindTaps = 0;
    engine::ui::Button* behind = addButtonBehind(engine::Vec2(100, 100), engine::Size(100, 100), &behindTaps);
    engine::RefPtr<ProbePopup> popup = open();
    // Four of nine steps: the appear animation is still running.
    harness.step(4);
    int hiddenCalls = 0;
    popup->hide([&hiddenCalls] { ++hiddenCalls; });
    // Taps the button behind after each of the 8 steps before the end, so that a single frame with
    // touches let through would be caught.
    for (int step = 0; step < kAnimationSteps - 1; ++step) {
        harness.step();
        harness.tap(behind);
    }
    EXPECT_EQ(behindTaps, 0);
    EXPECT_EQ(hiddenCalls, 0);
    harness.step();
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Far beyond the point where the appear animation would have ended, so a show completion that
    // was merely delayed would be seen.
    harness.step(30);
    EXPECT_EQ(count("onShowFinished"), 0u);
    EXPECT_EQ(count("onHideFinished"), 1u);
}

TEST_F(BasicPopupTest, SecondHideDuringTheDisappearAnimationRestartsItAndKeepsTheLastCallback) {
    engine::RefPtr<ProbePopup> popup = open();
    harness.step(kAnimationSteps);
    std::vector<std::string> callbacks;
    popup->hide([&callbacks] { callbacks.push_back("first"); });
    harness.step(5);
    popup->hide([&callbacks] { callbacks.push_back("second"); });
    // The first hide alone would have ended 4 steps after the second call. Still being attached
    // after 8 shows that the animation began anew, which puts the end at 5 + 9 = 14 steps.
    harness.step(kAnimationSteps - 1);
    EXPECT_NE(popup->getParent(), nullptr);  // restarted: 9 more steps from the second hide
    harness.step();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(callbacks, std::vector<std::string>{"second"});
    EXPECT_EQ(count("onHideStarted"), 2u);
    EXPECT_EQ(count("onHideFinished"), 1u);
    EXPECT_EQ(countSound("Default_PopUpsDisapear_Sound"), 2u);
    // Starting the hide twice repeats the hook and the sound, but the context is closed once.
    EXPECT_EQ(contextStates(), (std::vector<std::string>{"Opened", "Closed"}));
}

TEST_F(BasicPopupTest, SecondShowDuringTheAppearAnimationRestartsIt) {
    engine::RefPtr<ProbePopup> popup = open();
    harness.step(5);
    // Restarts after 5 steps, so the show completes at step 14 instead of 9, and only once. The
    // sound is played by both calls.
    popup->show();
    harness.step(kAnimationSteps - 1);
    EXPECT_EQ(count("onShowFinished"), 0u);
    harness.step();
    EXPECT_EQ(count("onShowFinished"), 1u);
    harness.step(30);
    EXPECT_EQ(count("onShowFinished"), 1u);
    EXPECT_EQ(countSound("Default_PopUpsAppear_Sound"), 2u);
}

TEST_F(BasicPopupTest, WithoutAnIdleAnimationThePopupRestsOnTheAppearsLastFrame) {
    engine::RefPtr<ProbePopup> popup = open({"TestPopup.csb", "Appear", "", "Disappear", "btnClose"});
    // 20 steps more than the animation needs, to see that the timeline stays at rest on frame 9.
    harness.step(kAnimationSteps + 20);
    EXPECT_FALSE(popup->getTimeline()->isPlaying());
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 9);
    // An animation played later on the same timeline does not complete the show again.
    popup->getTimeline()->play("Idle", true);
    harness.step(3 * (kAnimationSteps + 1));
    EXPECT_EQ(count("onShowFinished"), 1u);
}

TEST_F(BasicPopupTest, TheCloseButtonShrinksWhilePressedAndClosesOnRelease) {
    engine::RefPtr<ProbePopup> popup = open();
    harness.step(kAnimationSteps);
    engine::ui::Button* close = popup->getCloseButton();
    ASSERT_NE(close, nullptr);
    // The touches are given in world coordinates, so the button's centre is converted from its own
    // space first.
    const engine::Vec2 centre = close->toWorldSpace(
        engine::Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2));
    harness.touchDown(1, centre);
    EXPECT_FLOAT_EQ(close->getScale(), 0.9f);
    harness.touchUp(1, centre);
    EXPECT_FLOAT_EQ(close->getScale(), 1.0f);
    // The press alone only shrinks the button; after the release there is exactly one click and
    // one hide.
    EXPECT_EQ(countSound("btn-click"), 1u);
    EXPECT_EQ(count("onHideStarted"), 1u);
    harness.step(kAnimationSteps);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(BasicPopupTest, TimelineFrameEventsRestartTheirParticleSystems) {
    engine::RefPtr<ProbePopup> popup = open();
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(popup->panel()->getChildByName("sparkle"));
    ASSERT_NE(sparkle, nullptr);
    // Read after the show has started, so only a restart caused by the appear animation's own
    // frames is counted.
    const unsigned resets = sparkle->getResetCount();
    harness.step(kAnimationSteps);
    EXPECT_EQ(sparkle->getResetCount(), resets + 1);
}

TEST_F(BasicPopupTest, BrokenSetUpsStopAtTheirContractChecks) {
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"unknown appear animation",
         [this] { make({"TestPopup.csb", "Nope", "Idle", "Disappear", "btnClose"})->showPopup(scene); },
         "Invalid m_defaultAppearAnimation name"},
        {"unknown disappear animation",
         [this] {
             // The appear and idle names are empty so that the show completes inside the call; the
             // unknown name then comes into play in hide.
             ProbePopup* popup = make({"TestPopup.csb", "", "", "Nope", "btnClose"});
             popup->showPopup(scene);
             popup->hide({});
         },
         "Invalid m_defaultDisappearAnimation name"},
        {"null parent", [this] { make()->showPopup(nullptr); }, "Parent can't be null"},
        {"missing close button",
         [this] { make({"TestPopup.csb", "Appear", "Idle", "Disappear", "btnNope"}); },
         "Button with this name is not found in the layer."},
        {"missing scene", [this] { make({"Missing.csb", "", "", "", ""}); },
         "m_popupLayer should not be null. Maybe file name is incorrect."},
        {"scene without timeline", [this] { make({"NoTimeline.csb", "", "", "", ""}); },
         "m_timeline should not be null. Maybe file name is incorrect."},
        {"empty show callback", [this] { make()->playShowAnimation({}); },
         "Callback should not be nuln."},
        {"empty hide callback", [this] { make()->playHideAnimation({}); },
         "Callback should not be nuln."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(violationOf(c.call), c.message) << c.what;
        harness.step();  // whatever was built is freed with the frame's pool
    }
}

TEST_F(BasicPopupTest, ThePopupSoundsShipAsShortOggFiles) {
    const struct {
        const char* name;
        double seconds;
    } sounds[] = {{"btn-click", 0.1}, {"Default_PopUpsAppear_Sound", 0.5}, {"Default_PopUpsDisapear_Sound", 0.5}};
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const std::string file = SoundsHandler::getSfxFilename(sound.name);
        // Stops here when the name leads to no file, before an empty path is handed to the reader.
        ASSERT_FALSE(file.empty());
        const engine::SoundInfo info =
            engine::SoundInfo::fromFile(engine::FileUtils::getInstance()->fullPathFor(file));
        EXPECT_EQ(info.getFormat(), engine::SoundInfo::Format::OggVorbis);
        EXPECT_NEAR(info.getDuration(), sound.seconds, 1e-3);
    }
}

// adjustPopupScale on screens of several widths; the fixture's "centerContainer" is
// 2048 x 1152.
struct ScaleCase {
    // The size of the simulated screen, and the scale the content should have on it.
    engine::Size frame;
    float scale;
};

class PopupScaleTest : public PopupTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // The base class needs its options while it is being constructed, so they come from a static
    // function. GetParam can be used there because GoogleTest sets the parameter before it creates
    // the fixture.
    PopupScaleTest() : PopupTest(options()) {}
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions options = commonuitest::resourcesOptions();
        options.frameSize = GetParam().frame;
        return options;
    }
};

TEST_P(PopupScaleTest, TheContentShrinksToTheScreenButNeverGrows) {
    auto journal = std::make_shared<Journal>();
    engine::RefPtr<ProbePopup> popup = ProbePopup::create(journal, {});
    // Called directly on a popup that was never shown, so the result depends on the screen alone.
    popup->adjustPopupScale();
    EXPECT_FLOAT_EQ(popup->getPopupLayer()->getChildByName("centerContainer")->getScale(), GetParam().scale);
}

// The scale is the screen's width in points over 2048, but at most 1. A width of 1024 gives 0.5;
// 2730 would give 1.33 and is held at 1.
INSTANTIATE_TEST_SUITE_P(Screens, PopupScaleTest,
                         ::testing::Values(ScaleCase{engine::Size(2048, 1152), 1.0f},
                                           ScaleCase{engine::Size(2730, 1152), 1.0f},   // wider than the design
                                           ScaleCase{engine::Size(1024, 1152), 0.5f},   // half as wide
                                           ScaleCase{engine::Size(2048, 576), 1.0f}));  // half as high: wider in points

}  // namespace
