#pragma once

#include <functional>
#include <string>

#include "ads/Rate/RateData.h"
#include "ads/RateUtils.h"
#include "core/Singleton.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

// The rate prompt's rules and decision: once per launch the "M_Rate" table (the cached copy of
// the last remote answer, else the shipped one) says how many launches and waiting days the
// prompt needs; the stored counters then decide whether it may show in this launch. A remote
// answer is cached for the next launch and never changes this one's decision. At most one
// prompt a launch. Main thread only.
class RateModule : public Singleton<RateModule>, public iParseHandler {
public:
    static constexpr const char* kTableName = "M_Rate";
    static constexpr int kRowLimit = 100;
    static constexpr const char* kSessionCountKey = RateUtils::kSessionCountKey;

    // --- Life cycle ---------------------------------------------------------------------------
    // Called once per launch: creates the module (which reads the table and decides) on the first
    // call, then counts one more launch, so the decision compares the count before it.
    static void initialize();
    // Creates the module on first use, without counting a launch.
    static RateModule* getInstance();
    // A new module is a new launch: the once-a-launch mark goes with the old one.
    static void destroyInstance();
    ~RateModule() override;

    // --- The prompt ---------------------------------------------------------------------------
    static bool shouldShowRatePopup();
    // Shows the three-step dialog on `parent` when the rules allow; `onClose` runs exactly once,
    // when the dialog is over or at once when it may not show.
    static void showRatePopup(engine::Node* parent, std::function<void()> onClose);

    const RateData& getRateData() const { return m_rateData; }

    // --- Configuration ------------------------------------------------------------------------
    void getConfigurationsFromParse();
    void loadLocalParseConfiguration(const std::string& name);
    // False, and nothing changed, for a file without a "results" list.
    bool loadParseLocalConfiguration(const std::string& path);
    void parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    // Replaces the file in the writable path atomically; false (and the old file kept) when
    // it cannot be written.
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map);

    RateModule(const RateModule&) = delete;
    RateModule& operator=(const RateModule&) = delete;

private:
    friend class Singleton<RateModule>;
    RateModule();
    void _showRatePopup(engine::Node* parent, std::function<void()> onClose);
    void ratePopupClosed();
    void decide();

    RateData m_rateData;
    engine::WeakRef<engine::Node> m_parent;
    std::function<void()> m_onClose;
};
