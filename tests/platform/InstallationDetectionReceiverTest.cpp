/*
 * Checks the desktop module that answers which apps are installed, using a list the test puts into
 * the device settings. The fixture lists one foreign app, ask() sends a query, and saidLast()
 * searches the newest answer. Since the settings are shared by the whole process, the fixture
 * resets them when it goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"
#include "platform/InstallationDetectionReceiver.h"

namespace {

// The desktop installed-app module over the device's installed apps, its calls into the native
// side kept as texts.
class InstallationDetectionReceiverTest : public ::testing::Test {
protected:
    // The one listed app is what makes a package count as installed below; com.absent stands for
    // one that is not.
    InstallationDetectionReceiverTest() : javaPart([this](const std::string& json) { nativeCalls.push_back(json); }) {
        platform::DeviceSettings settings;
        settings.installedApps = std::vector<std::string>{"com.other.game"};
        platform::Device::setSettings(settings);
    }
    // Without the reset the installed app would still be set for tests that run later in the same
    // process.
    ~InstallationDetectionReceiverTest() override { platform::Device::reset(); }

    // The params come without a leading comma, which is added here if there are any.
    void ask(const std::string& method, const std::string& params) {
        javaPart.receiveCppMessage(R"({"calling_method_name":")" + method + R"(","calling_method_params":{)" +
                                   R"("ndkIdentifier":"ndk-receiver-installationdetection-module")" +
                                   (params.empty() ? "" : "," + params) + "}}");
    }
    bool saidLast(const std::string& part) const {
        return !nativeCalls.empty() && nativeCalls.back().find(part) != std::string::npos;
    }

    engine::testing::Harness harness;
    std::vector<std::string> nativeCalls;
    platform::DesktopJavaPart javaPart;
};

TEST_F(InstallationDetectionReceiverTest, EachQueryIsAnsweredFromTheInstalledApps) {
    // The running game's own package is treated differently by two queries. In the count it adds
    // nothing, so three packages give 1: one listed, one absent, one its own. The query for all
    // games reports it as both installed and current, though the settings do not list it.
    const struct {
        const char* method;
        const char* params;
        std::vector<std::string> answer;
    } cases[] = {
        {"isGameInstalled", R"("packageName":"com.other.game")",
         {R"("isGameInstalledStatus")", R"("isInstalled":true)", R"("packageName":"com.other.game")"}},
        {"checkNumerOfGameInstalled", R"("packageNames":["com.other.game","com.absent","com.vividoza.slots"])",
         {R"("numberOfGameInstalledStatus")", R"("numberOfGamesInstalled":1)"}},
        {"checkListOfGameInstalled", R"("packageNames":["com.other.game","com.absent"])",
         {R"("checkListOfGameInstalledStatus")", R"("com.absent":false)", R"("com.other.game":true)"}},
        {"checkAllGamesInstalled", R"("packageNames":["com.other.game","com.vividoza.slots"])",
         {R"("checkAllGamesInstalledStatus")",
          R"("com.other.game":{"kIsCurrentGame":false,"kIsInstalled":true})",
          R"("com.vividoza.slots":{"kIsCurrentGame":true,"kIsInstalled":true})"}},
    };
    for (const auto& c : cases) {
        ask(c.method, c.params);
        for (const std::string& part : c.answer) {
            EXPECT_TRUE(saidLast(part)) << c.method << " lacks " << part << " in " << nativeCalls.back();
        }
    }
    // Four queries, four answers: none is answered twice or left silent.
    EXPECT_EQ(nativeCalls.size(), 4u);
}

TEST_F(InstallationDetectionReceiverTest, ALaunchIsRecordedAndTheModuleClassStarts) {
    ask("launchApp", R"("packageName":"com.other.game")");
    // A launch gets no answer; the package name is kept in launchedApps() instead.
    EXPECT_TRUE(nativeCalls.empty());
    EXPECT_EQ(javaPart.installationDetection().launchedApps(), std::vector<std::string>{"com.other.game"});
    EXPECT_TRUE(javaPart.callInstanceVoidMethod(platform::InstallationDetectionReceiver::kModuleClass, "initialize"));
}

}  // namespace
