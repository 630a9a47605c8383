#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatePromptTestSupport.h"
#include "commonui/CollectPopup.h"
#include "commonui/LocalizationHandler.h"
#include "engine/scene/Layer.h"
#include "engine/ui/BitmapText.h"
#include "social/FacebookHandler.h"
#include "social/IFacebookListener.h"
#include "social/sFBAppInviteResult.h"
#include "social/sFBErrorData.h"
#include "social/sFBLoginData.h"

namespace socialtest {

using engine::Value;
using engine::ValueMap;

// A player whose popup layer is a layer on the test's scene.
class PlayerWithPopupLayer : public adstest::NoPlayer {
public:
    explicit PlayerWithPopupLayer(engine::Layer* layer) : m_layer(layer) {}
    engine::Layer* getPopupLayer() const override { return m_layer; }

private:
    engine::Layer* m_layer;
};

// What a listener heard, one line per call ("login ok fb-1", "login error 3 text", "logout",
// "invite ok 1 gesture", "invite error 2 text").
class HeardListener : public IFacebookListener {
public:
    void onFacebookLogin(const sFBLoginData* data, const sFBErrorData* error) override {
        heard.push_back(data != nullptr ? "login ok " + data->userId
                                        : "login error " + std::to_string(error->code) + " " + error->text);
        if (also) {
            also();
        }
    }
    void onFacebookLogout() override { heard.push_back("logout"); }
    void onFacebookAppInvite(const sFBAppInviteResult* result, const sFBErrorData* error) override {
        heard.push_back(result != nullptr ? "invite ok " + std::to_string(result->didComplete) + " " +
                                                result->completionGesture
                                          : "invite error " + std::to_string(error->code) + " " + error->text);
    }

    std::vector<std::string> heard;
    std::function<void()> also;  // runs inside each login notification
};

// The full user as the Java part reports a successful login.
inline ValueMap userAnswer(const std::string& id = "fb-1", const std::string& email = "ann@example.invalid") {
    return ValueMap{{"userID", Value(id)},           {"userName", Value("Ann Lee")},
                    {"userFirstName", Value("Ann")}, {"userLastName", Value("Lee")},
                    {"userEmail", Value(email)},     {"accessToken", Value("token-" + id)}};
}
inline ValueMap errorAnswer(const std::string& text, int code = 3) {
    return ValueMap{{"error", Value(text)}, {"code", Value(code)}};
}

// The shipped resources with the social module started on an online device; its popup layer is
// a layer on the scene. The Java part answers only what a test scripts.
class FacebookTest : public adstest::PopupSteps {
protected:
    FacebookTest() {
        platform::DeviceSettings online;
        online.connectedToInternet = true;
        platform::Device::setSettings(online);
        popupLayer = engine::Layer::create();
        scene->addChild(popupLayer, 3);
        player = std::make_shared<PlayerWithPopupLayer>(popupLayer);
    }

    // The configuration values over the shipped ones, then the module's start-up.
    void start() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path = files->getWritablePath() + "TestConfigurations.plist";
        ASSERT_TRUE(files->writeValueMap(configuration, path));
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
        FacebookHandler::initialize(player);
        javaPart->clear();
    }
    static void setOnline(bool online) {
        platform::DeviceSettings settings = platform::Device::settings();
        settings.connectedToInternet = online;
        platform::Device::setSettings(settings);
    }
    // A login the game asked for, answered.
    void loginAnswered(const ValueMap& answer) {
        FacebookHandler::login(eFBLoginBehaviour::STANDARD);
        javaAnswers("onLoginResult", Value(answer));
    }
    // The Java part reports a kept login: a token and nothing else.
    void keptLogin(const std::string& token = "kept-token") {
        javaAnswers("onLoginStatusResult", Value(ValueMap{{"accessToken", Value(token)}}));
    }
    // Writes the cached settings file the next start reads.
    static void cachedSettings(const ValueMap& document) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->writeValueMap(document, files->getWritablePath() + "FBLogin.plist"));
    }
    static ValueMap settingsOf(bool incentivised, int reward) {
        return adstest::tableOf({Value(ValueMap{{"Incentivised", Value(incentivised)}, {"CoinsReward", Value(reward)}})});
    }

    template <class T>
    std::vector<T*> shown(engine::Node* parent) const {
        return childrenOf<T>(parent);
    }
    std::string textIn(engine::Node* popup, const std::string& name) const {
        auto* text = harness.findAs<engine::ui::BitmapText>("**/" + name, popup);
        return text != nullptr ? text->getString() : "<none>";
    }
    static std::string localized(const std::string& key) { return LocalizationHandler::getLocalizedValue(key, 0); }
    // Lets the popup on top appear, presses the back key and lets it go.
    void closeWithBack() {
        harness.step(adstest::kAppearSteps + 1);
        harness.pressBack();
        harness.step(static_cast<int>(CollectPopup::kFlightHeadStartSeconds * 60) + adstest::kDisappearSteps + 5);
    }
    std::vector<platform::RecordingJavaPart::Message> sentToFacebook(const std::string& method) const {
        std::vector<platform::RecordingJavaPart::Message> found;
        for (const auto& message : sent(method)) {
            if (message.receiver == FacebookHandler::kJavaReceiver) {
                found.push_back(message);
            }
        }
        return found;
    }

    engine::Layer* popupLayer = nullptr;
    std::shared_ptr<PlayerWithPopupLayer> player;
    // No address leaves the machine unless a test points the mailing list at its own server.
    ValueMap configuration{{"MAILING_LIST_SUBSCRIBE", Value("0")}};
};

}  // namespace socialtest
