/*
 * Checks CommonModule::isVersionCompatible against an app version that each test first writes to a
 * configuration file and loads through setAppVersion. The outcome depends on which side is
 * malformed: a bad argument is logged and answered with false, while a bad app version raises a
 * contract violation.
 */
#include <string>

#include "CommonUiTestSupport.h"
#include "commonui/CommonModule.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {

class VersionCompatibilityTest : public commonuitest::CommonUiTest {
protected:
    // Runs before the base class is torn down, and drops the singletons so the loaded app version
    // does not reach the next test.
    ~VersionCompatibilityTest() override {
        SingletonRegistry::destroyAll();
    }
    void setAppVersion(const std::string& version) {
        const std::string file = harness.writablePath() + "Configurations.plist";
        engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", engine::Value(version)}}, file);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(file);
    }
};

// Parts compare as numbers from the left: 2.3.10 is newer than 2.3.1, 1.99.99 is older because 1 <
// 2, and leading zeros do not count.
TEST_F(VersionCompatibilityTest, AVersionIsCompatibleUnlessItIsNewerThanTheApp) {
    setAppVersion("2.3.1");
    const struct {
        const char* version;
        bool compatible;
    } cases[] = {{"2.3.0", true},   {"2.3.1", true},   {"2.4.0", false}, {"10.0.0", false},
                 {"1.99.99", true}, {"2.3.10", false}, {"0.0.0", true},  {"002.003.001", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommonModule::isVersionCompatible(c.version), c.compatible) << c.version;
    }
}

TEST_F(VersionCompatibilityTest, ATextThatBreaksTheFormIsLoggedAndIncompatible) {
    setAppVersion("2.3.1");
    const struct {
        const char* version;
        const char* rule;
    } cases[] = {{"", "The string to compare is empty"},
                 {"2.3", "Version pattern does not match"},
                 {"2..3", "Version pattern does not match"},
                 {"1.2.3.4", "Version pattern does not match"},
                 {"a.b.c", "Version pattern does not match"},
                 {" 1.2.3", "Version pattern does not match"},
                 {"1.2.3.", "Version pattern does not match"},
                 {"-1.2.3", "Version pattern does not match"},
                 {"1.2.99999999999999999999", "Wrong version format"}};
    for (const auto& c : cases) {
        // A fresh capture per case keeps the counts at one; the overlong number passes the pattern
        // and fails only on conversion.
        commonuitest::LogCapture log;
        EXPECT_FALSE(CommonModule::isVersionCompatible(c.version)) << c.version;
        EXPECT_EQ(log.countContaining(c.rule), 1u) << c.version;
        EXPECT_EQ(log.lines.size(), 1u) << c.version;
    }
}

TEST_F(VersionCompatibilityTest, TheAppsOwnVersionMustHaveTheForm) {
    setAppVersion("2.3");
    try {
        // The argument is well formed, so only the app's "2.3" can cause the violation.
        CommonModule::isVersionCompatible("1.0.0");
        FAIL() << "the app's version breaks the form";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Version pattern does not match");
    }
}

}  // namespace
