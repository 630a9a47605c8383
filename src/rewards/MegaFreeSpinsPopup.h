#pragma once

#include <functional>

#include "ads/IAdListener.h"
#include "commonui/BasicPopup.h"

// The free-spins gift's popup: the gift's game as its lobby button, the number of free spins and
// one big button, a plain start or, for an incentivised gift when a video is ready, a video to
// watch first. After it has hidden it reports once: true when the player started the free spins
// (the start button, or a video that paid out), false when the popup was closed or the video
// was not rewarded or failed.
class MegaFreeSpinsPopup : public BasicPopup, public IAdListener {
public:
    struct PopupData {
        int freeSpins = 0;
        int level = 0;
        // The popup asks for a video first when one is ready; the free-spins handler decides.
        bool incentivised = false;
    };
    using ResultCallback = std::function<void(bool accepted)>;

    static constexpr const char* kScene = "MegaFreeSpinsPopup.csb";
    static constexpr const char* kAppearSound = "MegaFreeSpins_PopUp_Sound";

    // Null when it cannot be initialised; not added anywhere: the caller shows it.
    static MegaFreeSpinsPopup* create(const PopupData& data, const ResultCallback& callback);
    ~MegaFreeSpinsPopup() override;

    using BasicPopup::init;
    bool init(const PopupData& data);

    void btnFreeSpinsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;
    void playPopupAppearSFX() override;
    // Closed (close button or back key) while a video may still report: its report changes nothing.
    void closePopupImpl() override;
    void onHideFinished() override;

    bool isVideoMode() const { return m_isVideoMode; }

private:
    explicit MegaFreeSpinsPopup(const ResultCallback& callback);

    ResultCallback m_callback;
    bool m_isAccepted = false;
    bool m_isVideoMode = false;
    // Set once the video's outcome has started the way out, so a second report changes nothing.
    bool m_isLeaving = false;
};
