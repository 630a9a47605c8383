#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ads/IAdListener.h"
#include "core/Singleton.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

class BRGame;

// The double-win offer's module, one for the app's life: after a winning spin the player may
// double the spin's win by a rewarded video (option 1), open the black/red gamble by a video
// (option 2), or play the gamble at once with a video-paid second chance after a loss
// (option 3). Which options are on comes from the "M_2xWin" table's entry for this platform,
// read at start-up from the cached copy or the shipped one; a fetched table only replaces the
// cached file. The handler never touches the credits: it reports the change of the win (the
// extra gained, 0 when closed, minus the win for a lost gamble) to its caller, once per offer.
// A presenter installed by a test replaces the whole offer.
class Module2xWinHandler : public iParseHandler, public IAdListener, public Singleton<Module2xWinHandler> {
public:
    using ResultCallback = std::function<void(int64_t amount)>;
    // Shows the offer for the amount over the parent and answers through the callback once.
    using Presenter = std::function<void(engine::Node* parent, int64_t amount, const ResultCallback& callback,
                                         int levelIndex)>;

    static constexpr const char* kClassName = "M_2xWin";
    static constexpr int kRowLimit = 100;
    static constexpr const char* kPlatformField = "Platform";
    static constexpr const char* kOption1Field = "Opt1_WatchVideo";
    static constexpr const char* kOption2Field = "Opt2_WatchVideo_BRGame";
    static constexpr const char* kOption3Field = "Opt3_WatchVideo_BRGame_Fallback";
    static constexpr const char* kOption1Prompt = "2XWIN/OPT1_PROMPT";
    static constexpr const char* kOption2Prompt = "2XWIN/OPT2_PROMPT";

    // How the open offer goes on.
    enum OfferMode : int {
        kPlainGamble = 0,     // the gamble without a second chance
        kDoubleByVideo = 1,   // a watched video doubles the win
        kGambleByVideo = 2,   // a watched video opens the gamble
        kSecondChance = 3,    // a watched video resumes a lost gamble
    };

    // --- Life ----------------------------------------------------------------------------------
    // Start-up: the instance and its configuration, then the remote table is asked for.
    static void initialize();
    // The start-up's instance; null before it ran (an offer opened before makes one without a
    // configuration: every option off).
    static Module2xWinHandler* getInstance() { return existingInstance(); }
    void getConfigurationsFromParse();
    // The cached copy when it reads, else the shipped one.
    void loadLocalParseConfiguration(const std::string& name);
    // False, changing nothing, when the file has no "results" list.
    bool loadParseLocalConfiguration(const std::string& path);
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& data);
    void parseDataRetrievedSuccess(const std::string& name, const engine::Value& data) override;
    void parseDataRetrievedFailed(const std::string& error) override;

    // --- The offer -----------------------------------------------------------------------------
    // One offer at a time; a new one replaces whatever the previous one still had open.
    static void show2xWin(engine::Node* parent, int64_t amount, const ResultCallback& callback, int levelIndex);
    static void setPresenter(Presenter presenter);

    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;
    void adFinishedCallback();
    void onCloseButtonPressed();
    void BRGameCallback(int64_t change);

    bool isOption1() const { return m_option1; }
    bool isOption2() const { return m_option2; }
    bool isOption3() const { return m_option3; }
    int getOfferMode() const { return m_offerMode; }
    BRGame* getOpenGamble() const { return m_openGamble.get(); }

    Module2xWinHandler(const Module2xWinHandler&) = delete;
    Module2xWinHandler& operator=(const Module2xWinHandler&) = delete;

private:
    friend class Singleton<Module2xWinHandler>;
    Module2xWinHandler() = default;
    ~Module2xWinHandler() override;
    static Presenter& presenter();

    void open(engine::Node* parent, int64_t amount, const ResultCallback& callback, int levelIndex);
    void show2xWinGame();
    void onPromptClosed(bool accepted);
    void openGamble(bool fallback);
    void showVideo();
    void showTryAgainPrompt();
    void closeGamble();
    // Hands the result to the caller once and forgets the offer.
    void finish();

    bool m_option1 = false;
    bool m_option2 = false;
    bool m_option3 = false;
    ResultCallback m_callback;
    engine::RefPtr<engine::Node> m_parent;
    int64_t m_amount = 0;
    int64_t m_result = 0;
    int m_offerMode = kPlainGamble;
    engine::RefPtr<BRGame> m_openGamble;
    bool m_isWatchingVideo = false;
};
