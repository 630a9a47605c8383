#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

// Whether logging in with Facebook pays a one-time coin reward, and how many coins: the backend
// table "FBLogin", cached in the writable root as "FBLogin.plist" beside a shipped default. A
// new answer is only written: it applies from the next start, so a reward the player was shown
// cannot change under the open flow. The reward is paid once per installation.
class FacebookManager : public iParseHandler {
public:
    static constexpr const char* kTableName = "FBLogin";
    static constexpr const char* kIncentiveDoneKey = "FACEBOOK_INCETIVE_DONE";
    static constexpr int kRowLimit = 100;

    FacebookManager() = default;
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;

    // Forgets the settings, reads the cached or shipped file and asks the backend for its table.
    void initialize();
    // The cached file, else the one the search paths find.
    void loadLocalParseConfiguration(const std::string& name);
    // True when the file held "results"; a record's missing key leaves its field as it was.
    bool loadParseLocalConfiguration(const std::string& className, const std::string& path);
    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& data) override;
    void parseDataRetrievedFailed(const std::string& className) override;
    // Replaces the file in the writable root atomically; the fields stay as they are.
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& data);

    // Incentivised, not yet paid, and with a reward to pay: a reward of 0 or less has no popup
    // that could show it, so it counts as no incentive.
    bool isFacebookLoginIncentivised() const;
    // 0 unless the login is incentivised.
    int32_t getFacebookLoginReward() const;
    bool isIncentiveDelivered() const;
    void markIncentiveDelivered();

private:
    bool m_incentivised = false;
    int32_t m_coinsReward = 0;
};
