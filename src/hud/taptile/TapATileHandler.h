#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/services/Value.h"
#include "hud/taptile/RewardType.h"
#include "hud/taptile/TapATileModel.h"
#include "services/config/iParseHandler.h"
#include "store/SpecialOfferType.h"

namespace engine {
class FileUtils;
}

// The tap-a-tile configuration and its draws. At start-up the cached copy of the "TapATile"
// table (writable path) or else the shipped one is applied, then the backend is asked; a good
// reply replaces the cached copy and is applied at once.
//
// Only the shipped copy may stop the program on a broken rule: it is our own content. A cached
// copy or a reply that breaks one is logged and refused (a bad cached file is set aside as
// ".bad" so the next start does not meet it again), and the model in force stays whole.
class TapATileHandler : public iParseHandler, public Singleton<TapATileHandler> {
public:
    static constexpr const char* kClassName = "TapATile";
    static constexpr int kRowLimit = 100;

    static void initilize();  // getInstance()->loadParseData()

    // --- Loading ----------------------------------------------------------------------------
    void loadParseData();
    void loadLocalConfiguration(const std::string& className);
    // False when the file has no "results"; a row that breaks a rule is refused as a rule.
    bool loadParseLocalConfiguration(const std::string& path);
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map);

    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& message) override;

    // --- Draws ------------------------------------------------------------------------------
    // A percentage draw over the chances in RewardType order.
    RewardType getReward(const TapATileModel::Probabilities& probabilities) const;
    // The reward of one tap: a special offer only when one qualifies and can be shown now.
    RewardType chooseRewardType() const;
    // NONE when no eligible offer is enabled, inactive and within its limits.
    SpecialOfferType getRandomSpecialOfferType() const;
    bool shouldShowVideo() const { return m_tapATileModel.shouldShowVideo(); }
    // A whole number from the truncated bounds.
    float getCoinMultiplier() const;
    // Uniform in [min, max), truncated: the top is reached only when min equals max.
    int64_t getGemReward() const;

    const TapATileModel& getModel() const { return m_tapATileModel; }

    TapATileHandler(const TapATileHandler&) = delete;
    TapATileHandler& operator=(const TapATileHandler&) = delete;

private:
    friend class Singleton<TapATileHandler>;
    TapATileHandler();
    ~TapATileHandler() override = default;

    // The row of a document, checked on a copy of the model and applied only when every rule holds.
    void applyDocument(const engine::ValueMap& document);
    // A downloaded or cached document checked without stopping; false (logged) when refused.
    bool isDocumentAcceptable(const engine::ValueMap& document, const std::string& source) const;

    TapATileModel m_tapATileModel;
    engine::FileUtils* m_fileUtils;
};
