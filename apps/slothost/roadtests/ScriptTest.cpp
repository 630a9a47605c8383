#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script.h"

namespace {

using slothost::Step;
using Kind = Step::Kind;

TEST(ScriptTest, EachStepReadsItsArgumentsAndKeepsItsLine) {
    const struct Case {
        const char* line;
        Kind kind;
        std::string text;
        int number;
        bool hasNumber;
        double seconds;
    } cases[] = {
        {"wait 120", Kind::Wait, "", 120, false, 0},
        {"wait 0", Kind::Wait, "", 0, false, 0},
        {"wait-scene GameScene", Kind::WaitScene, "GameScene", 0, false, 0},
        {"tap **/btnSpin", Kind::Tap, "**/btnSpin", 0, false, 0},
        {"hold btnSpin 1.5", Kind::Hold, "btnSpin", 0, false, 1.5},
        {"event OPEN_INGAME_SCENE 9", Kind::Event, "OPEN_INGAME_SCENE", 9, true, 0},
        {"event RESET_SPIN_BUTTON", Kind::Event, "RESET_SPIN_BUTTON", 0, false, 0},
        {"event X -2147483648", Kind::Event, "X", INT32_MIN, true, 0},
        {"back", Kind::Back, "", 0, false, 0},
        {"background", Kind::Background, "", 0, false, 0},
        {"foreground", Kind::Foreground, "", 0, false, 0},
        {"spins 0", Kind::Spins, "", 0, false, 0},
        {"open 4", Kind::Open, "", 4, false, 0},
        {"  \tspins   3   # three more", Kind::Spins, "", 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto steps = slothost::parseScript(std::string("# a comment\n\n") + c.line + "\r\n", error);
        ASSERT_TRUE(steps.has_value()) << error;
        ASSERT_EQ(steps->size(), 1u);
        const Step& step = steps->front();
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.text, c.text);
        EXPECT_EQ(step.number, c.number);
        EXPECT_EQ(step.hasNumber, c.hasNumber);
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.line, 3);
        EXPECT_EQ(step.source.rfind("line 3 (", 0), 0u) << step.source;
    }
}

// A malformed line stops the whole script: its number, what is wrong and the line as written.
TEST(ScriptTest, AMalformedLineIsNamedWithItsNumberAndText) {
    const struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 3", "script line 2: unknown step 'jump': jump 3"},
        {"wait", "script line 2: expected 'wait FRAMES': wait"},
        {"wait -1", "script line 2: frames must be a whole number from 0 to 1000000: wait -1"},
        {"wait 1.5", "script line 2: frames must be a whole number from 0 to 1000000: wait 1.5"},
        {"wait-scene", "script line 2: expected 'wait-scene CLASS': wait-scene"},
        {"tap a b", "script line 2: expected 'tap PATH': tap a b"},
        {"hold btnSpin", "script line 2: expected 'hold PATH SECONDS': hold btnSpin"},
        {"hold btnSpin 0", "script line 2: seconds must be a number above 0 and at most 3600: hold btnSpin 0"},
        {"event", "script line 2: expected 'event NAME [INT]': event"},
        {"event E 2147483648", "script line 2: the event's value must be a 32-bit whole number: event E 2147483648"},
        {"back now", "script line 2: expected 'back': back now"},
        {"spins many", "script line 2: spins must be a whole number from 0 to 100000: spins many"},
        {"open 0", "script line 2: the level must be a whole number from 1 to 100000: open 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(slothost::parseScript(std::string("back\n") + c.line + "\nback\n", error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptTest, AScriptOfCommentsIsEmptyAndAMissingFileIsAnError) {
    std::string error;
    const auto steps = slothost::parseScript("# nothing\n   \n", error);
    ASSERT_TRUE(steps.has_value());
    EXPECT_TRUE(steps->empty());
    EXPECT_FALSE(slothost::loadScript("/nonexistent/slothost-script.txt", error).has_value());
    EXPECT_EQ(error, "cannot read the script /nonexistent/slothost-script.txt");
}

// The download's part of the road comes between the first return and the background.
TEST(ScriptTest, TheBuiltInRoadOpensTheDownloadAfterTheFirstReturn) {
    const auto sources = [](const std::vector<Step>& steps) {
        std::vector<std::string> text;
        for (const Step& step : steps) text.push_back(step.source);
        return text;
    };
    const std::vector<std::string> plain = {"wait-scene MainMenuScene", "open 1", "wait-scene GameScene", "spins 10",
                                            "back", "wait-scene MainMenuScene", "background", "wait 60",
                                            "foreground", "exit"};
    EXPECT_EQ(sources(slothost::builtInRoad(1, 10, 0)), plain);
    std::vector<std::string> download = plain;
    download.insert(download.begin() + 6, {"levels 9", "event OPEN_INGAME_SCENE 9", "wait-scene GameScene",
                                           "spins 10", "back", "wait-scene MainMenuScene"});
    EXPECT_EQ(sources(slothost::builtInRoad(1, 10, 9)), download);
}

}  // namespace
