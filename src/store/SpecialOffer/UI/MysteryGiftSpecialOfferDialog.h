#pragma once

#include "ads/IAdListener.h"
#include "engine/ui/Widget.h"
#include "store/SpecialOffer/UI/AbstractSpecialOfferDialog.h"

// The mystery gift: the player watches a rewarded video and gets a random amount of coins or
// gems. The dialog asks, hides, shows the video, draws the reward (coins with the offer's
// percentage, a factor of the player's maximum bet; gems otherwise), shows it in the collect
// popup, credits what the popup showed through the wallet and reports ACTIVATED. No video at
// display or a failed one report VIDEO_FAILED; a close or a video left early CANCELLED.
class MysteryGiftSpecialOfferDialog : public AbstractSpecialOfferDialog, public IAdListener {
public:
    static constexpr const char* kScene = "MysteryGiftPopup.csb";
    static constexpr const char* kStartSound = "SpecialOfferMysteryGift_Start_Sound";
    static constexpr const char* kFinishSound = "SpecialOfferMysteryGift_Finish_Sound";
    static constexpr const char* kRewardStartSound = "SpecialOfferMysteryGift_Reward_Start_Sound";
    static constexpr float kPressScale = 0.9f;

    static MysteryGiftSpecialOfferDialog* create(const SpecialOfferDataModel& offer);
    ~MysteryGiftSpecialOfferDialog() override;

    using AbstractSpecialOfferDialog::init;
    bool init() override;
    void showDialog(engine::Node* container) override;

    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool completed) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

    // The draws of the reward, each from 1 to 100 or the offer's range, both ends included.
    bool getIsCoinReward() const;
    long long getRewardCoinsAmount() const;
    long long getRewardGemsAmount() const;

private:
    explicit MysteryGiftSpecialOfferDialog(const SpecialOfferDataModel& offer) : AbstractSpecialOfferDialog(offer) {}

    void onCollectButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void hideMysteryGiftAndShowVideoSequence();
    void showVideoSequence();
    void onVideoAdFinish();
    void showCollectPopup();
    void onCollectPopupClose(bool isCoinReward, long long amount);
    void applyReward(bool isCoinReward, long long amount);
};
