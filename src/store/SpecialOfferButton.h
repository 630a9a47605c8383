#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"
#include "store/SpecialOfferType.h"

namespace engine {
class Timeline;
namespace ui {
class BitmapText;
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

// The special-offer button of the top bar ("SpecialOfferButton.csb"): its caption alternates
// every five seconds between "SPECIAL OFFER" and the time left of the appearance, and a press
// picks one of the offers available right now. It decides nothing about when it shows: its
// manager says so and gives it the time left; the list it picks from is the manager's own.
class SpecialOfferButton : public engine::Node {
public:
    static constexpr const char* kSceneFile = "SpecialOfferButton.csb";
    static constexpr const char* kTitleText = "SPECIAL OFFER";
    static constexpr float kTextSwitchSeconds = 5.0f;

    enum class ESpecialOfferState : uint8_t { Title = 0, TimeLeft = 1 };

    using ButtonCB = std::function<void(SpecialOfferButton*, SpecialOfferType)>;
    using DestroyCB = std::function<void(SpecialOfferButton*)>;
    using ShowCB = std::function<void(SpecialOfferButton*)>;
    using HideCB = std::function<void(SpecialOfferButton*)>;

    // Autoreleased, or null when the scene cannot be built. `availableOffers` must outlive it.
    static SpecialOfferButton* create(std::vector<SpecialOfferType>& availableOffers, const ButtonCB& buttonCB,
                                      const DestroyCB& destroyCB, const ShowCB& showCB, const HideCB& hideCB);

    // "%02d:%02d:%02d" of the seconds ("" when negative), shown at once in the time-left state.
    void setTimeLeft(int seconds);
    // Disabled, it is tinted grey and takes no touches.
    void enableButtons(bool enable);

    virtual void playShowAnimation();
    virtual void playHideAnimation();
    virtual void playIdleAnimation();
    virtual void playSwitchTextAnimation(ESpecialOfferState state);
    void scheduleTextSwitchState(float dt);

    void onExit() override;

    bool isShown() const { return m_isShown; }
    ESpecialOfferState getTextState() const { return m_textState; }
    engine::ui::Button* getButton() const { return m_btnSpecialOffer; }

protected:
    explicit SpecialOfferButton(std::vector<SpecialOfferType>& availableOffers);
    ~SpecialOfferButton() override;

    using engine::Node::init;
    virtual bool init(const ButtonCB& buttonCB, const DestroyCB& destroyCB, const ShowCB& showCB,
                      const HideCB& hideCB);
    virtual void onButtonPressed(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    void showCaption();
    void scheduleTextSwitch();

    ESpecialOfferState m_textState = ESpecialOfferState::TimeLeft;
    engine::ui::Layout* m_textBounds = nullptr;
    engine::ui::BitmapText* m_text = nullptr;
    bool m_isPressable = true;
    engine::Timeline* m_timeline = nullptr;  // retained
    ButtonCB m_buttonCB;
    DestroyCB m_destroyCB;
    ShowCB m_showCB;
    HideCB m_hideCB;
    std::vector<SpecialOfferType>& m_availableOffers;
    bool m_isShown = false;
    std::string m_timeLeftText;
    engine::ui::Button* m_btnSpecialOffer = nullptr;
    engine::Node* m_buttonFx = nullptr;
};
