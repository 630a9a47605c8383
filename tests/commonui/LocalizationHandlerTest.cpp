/*
 * Checks how localized texts are loaded from JSON files, looked up by key and filled with values.
 * The handler is used through static functions, so its map and languages are shared state, and a
 * test has to load a file before it looks up a key. A file is found by folder, base name and
 * language code: "lang/" and "GameText" in English lead to "lang/GameText_en.json". Misuse such as
 * a repeated or unknown key is expected as a contract violation with a fixed message, while an
 * unusable file only leaves a log line.
 */
#include "CommonUiTestSupport.h"

#include "commonui/LocalizationHandler.h"

using commonuitest::CommonUiTest;
using commonuitest::LogCapture;
using commonuitest::TestApplication;

namespace {

class LocalizationHandlerTest : public CommonUiTest {
protected:
    // Sets the default language before the test body runs, so that loading has a language to fall
    // back on.
    LocalizationHandlerTest() { LocalizationHandler::setDefaultLanguage("en"); }
    // Stands for the running application, through which a test chooses the language code of the
    // device.
    TestApplication application;
};

// Runs the same rows through both overloads, the one returning a new string and the one writing
// into a given string. Arguments are applied one after another to the result so far. With "__val2"
// and "z", "__val1-__val2-__val3" first becomes "__val2-__val2-__val3", and then the first
// "__val2" becomes "z", giving "z-__val2-__val3".
TEST_F(LocalizationHandlerTest, PlaceholdersFillTheFirstOccurrenceOfEachTokenInArgumentOrder) {
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    const struct {
        const char* key;
        // Limits how many of the arguments are used: with 2, the third is ignored even if given. A
        // null argument ends the filling earlier, and an empty one leaves its token standing.
        int count;
        const char* first;
        const char* second;
        const char* third;
        const char* expected;
    } cases[] = {
        {"ONE_TOKEN", 1, "1,000", nullptr, nullptr, "You won 1,000 coins!"},
        {"ONE_TOKEN", 0, "1,000", nullptr, nullptr, "You won __val1 coins!"},
        {"SAME_TOKEN_TWICE", 1, "x", nullptr, nullptr, "x and __val1"},
        {"ONE_TOKEN", 1, "", nullptr, nullptr, "You won __val1 coins!"},
        {"THREE_TOKENS", 3, "a", nullptr, "never read", "a-__val2-__val3"},
        {"THREE_TOKENS", 3, "a", "b", "c", "a-b-c"},
        {"THREE_TOKENS", 2, "a", "b", "c", "a-b-__val3"},
        // A value holding a later token is filled in turn by the later argument.
        {"THREE_TOKENS", 2, "__val2", "z", nullptr, "z-__val2-__val3"},
        {"PLAIN", 2, "a", "b", nullptr, "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " count " + std::to_string(c.count));
        EXPECT_EQ(LocalizationHandler::getLocalizedValue(c.key, c.count, c.first, c.second, c.third), c.expected);
        // Starts with other text to show that the result replaces the content and is not appended
        // to it.
        std::string out = "old";
        std::string& returned = LocalizationHandler::getLocalizedValue(c.key, out, c.count, c.first, c.second, c.third);
        // The returned reference must be the caller's own string, so no temporary is involved.
        EXPECT_EQ(&returned, &out);
        EXPECT_EQ(out, c.expected);
    }
    EXPECT_EQ(LocalizationHandler::getVariableToken(), "__val");
}

// The values in the file need not be strings; a JSON number or boolean is given back as text.
TEST_F(LocalizationHandlerTest, NumbersAndFlagsReadAsTheirText) {
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    EXPECT_EQ(LocalizationHandler::_getLocalizedValue("A_NUMBER"), "5");
    EXPECT_EQ(LocalizationHandler::_getLocalizedValue("A_FLAG"), "true");
}

TEST_F(LocalizationHandlerTest, TheDeviceLanguageFileWinsAndTheDefaultLanguageStandsInForAMissingOne) {
    const struct {
        const char* device;
        const char* baseName;
        const char* key;
        const char* expected;  // null: nothing was added
    } cases[] = {
        {"de", "Greeting", "GREETING", "Hallo"},
        {"en", "Greeting", "GREETING", "Hello"},
        {"de", "GameText", "PLAIN", "Hello"},   // no German file: the English one
        {"de", "French", "BONJOUR", nullptr},   // neither German nor English
        {"de", "NoSuchFile", "PLAIN", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.baseName);
        // Each case needs an empty map: a key left from the case before would count as a duplicate
        // and would also spoil the check for zero strings.
        LocalizationHandler::reset();
        LocalizationHandler::setDefaultLanguage("en");
        // Has to come before the load, as the device's language decides which file is tried first.
        application.setCurrentLanguageCode(c.device);
        LocalizationHandler::loadCurrentLanguageFile("lang/", c.baseName);
        if (c.expected != nullptr) {
            EXPECT_EQ(LocalizationHandler::getLocalizedValue(c.key, 0), c.expected);
        } else {
            EXPECT_EQ(LocalizationHandler::getLocalizedStringsCount(), 0u);
        }
    }
}

TEST_F(LocalizationHandlerTest, AKeyLoadedTwiceIsAContentErrorAndTheClashingFileAddsNothing) {
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    // Remembered so that the end of the test can show that neither failed load changed the number
    // of strings.
    const size_t loaded = LocalizationHandler::getLocalizedStringsCount();
    EXPECT_EQ(violationOf([] { LocalizationHandler::loadCurrentLanguageFile("lang/", "Clashing"); }),
              "Localized string with this key already exists");
    // This key clashes with nothing, yet it must be absent too: a file is taken as a whole or not
    // at all.
    EXPECT_FALSE(LocalizationHandler::hasLocalizedValue("UNIQUE_TO_CLASHING"));
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("PLAIN", 0), "Hello");

    EXPECT_EQ(violationOf([] { LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText"); }),
              "Localized string with this key already exists");
    EXPECT_EQ(LocalizationHandler::getLocalizedStringsCount(), loaded);
}

TEST_F(LocalizationHandlerTest, LookupsOfAnEmptyMapOrAnUnknownKeyAreContentErrors) {
    // With no file loaded the empty map is reported, not the unknown key, which points to a load
    // that was forgotten.
    EXPECT_EQ(violationOf([] { LocalizationHandler::getLocalizedValue("PLAIN", 0); }), "Localizations map is empty");
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    EXPECT_EQ(violationOf([] { LocalizationHandler::getLocalizedValue("NOT_THERE", 0); }),
              "Localised string not found for key");
}

TEST_F(LocalizationHandlerTest, AFileThatIsNoJsonObjectAddsNothingAndSaysWhichFile) {
    for (const char* baseName : {"List", "Broken"}) {
        SCOPED_TRACE(baseName);
        // Created anew for each file, so the count of one below covers this load alone.
        LogCapture log;
        LocalizationHandler::loadCurrentLanguageFile("lang/", baseName);
        EXPECT_EQ(LocalizationHandler::getLocalizedStringsCount(), 0u);
        EXPECT_EQ(log.countContaining(std::string("lang/") + baseName + "_en.json"), 1u);
    }
}

// Setting the language already in use must not cost the loaded texts, while a real change drops
// them and leaves loading again to the caller.
TEST_F(LocalizationHandlerTest, ALanguageChangeEmptiesTheMapAndTheSameLanguageKeepsIt) {
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    LocalizationHandler::setCurrentLanguage(engine::LanguageType::English);
    EXPECT_TRUE(LocalizationHandler::hasLocalizedValue("PLAIN"));

    LocalizationHandler::setCurrentLanguage(engine::LanguageType::German);
    EXPECT_EQ(LocalizationHandler::getCurrentLanguage(), engine::LanguageType::German);
    EXPECT_EQ(LocalizationHandler::getLocalizedStringsCount(), 0u);
    // Loading again after the change is allowed: the keys are new to the emptied map.
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("PLAIN", 0), "Hello");
}

// Reads the game's own resources in place of the small files made for the tests above.
class GameTextTest : public CommonUiTest {
protected:
    GameTextTest() : CommonUiTest(commonuitest::resourcesOptions()) {}
};

TEST_F(GameTextTest, TheGamesOwnTextsHoldTheDurationUnits) {
    LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
    // The spelling "pulural" is part of the keys, so it has to stay the same here and in the text
    // file.
    for (const char* key : {"time_in_singular_min", "time_in_pulural_min", "time_in_singular_hour",
                            "time_in_pulural_hour", "time_in_singular_day", "time_in_pulural_day"}) {
        EXPECT_TRUE(LocalizationHandler::hasLocalizedValue(key)) << key;
    }
}

}  // namespace
