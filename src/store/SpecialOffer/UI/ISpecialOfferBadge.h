#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class SpecialOfferDataModel;

namespace engine {
class Timeline;
class TouchListener;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

// What a badge's label shows.
enum class SpecialOfferState : uint8_t { ShowTime = 0, ShowOffer = 1 };

// The badge of a running multiplier offer on the game screen: a full-screen layer from an editor
// scene whose label alternates every three seconds between the offer's text and the time left,
// and whose button opens the offer's description as a tooltip for three seconds. It registers
// with the special-offer handler when it is built and leaves it when it is freed; the handler
// shows and hides it and moves it out of a banner's way. It never hides itself: at the end of
// its time it shows zero until the handler takes it off.
class ISpecialOfferBadge : public engine::Layer {
public:
    static constexpr float kUpdateSeconds = 1.0f;
    static constexpr float kToggleSeconds = 3.0f;
    static constexpr float kTooltipSeconds = 3.0f;
    // The anchor's lift while the HUD's information line is empty.
    static constexpr float kRaisedAnchorOffset = 0.05f;

    ~ISpecialOfferBadge() override;

    // Into `container` at the badge's own z-order, with the popup sound; updates every second.
    virtual void show(engine::Node* container);
    using engine::Layer::init;
    virtual bool init(const std::string& csbFile);
    virtual void onUpdate(float elapsed);
    virtual int getZOrder() const = 0;

    // Stops every timer and callback and leaves the parent.
    void _hide();
    // One offset at a time: the root moves by it and back by the same amount.
    void adjustForBannerView(const engine::Vec2& offset);
    void discardBannerViewAdjustment();
    void applyOffset(bool raised);
    void showTooltip();
    void hideTooltip(float elapsed);

    const SpecialOfferDataModel& getOffer() const { return m_offer; }
    engine::Node* getRoot() const { return m_root; }
    engine::Node* getTooltip() const { return m_message; }
    engine::ui::BitmapText* getLabel() const { return m_text; }

protected:
    explicit ISpecialOfferBadge(const SpecialOfferDataModel& offer);

    // The end of each badge's init: the button, the tooltip and the text toggle.
    void onDidInit();
    // The label, button, tooltip and timeline a badge finds in its scene and its timeline file;
    // a timeline file that is missing stops the program with `missingTimeline`.
    void findParts(const std::string& labelName, const std::string& buttonName, const std::string& timelineFile,
                   const char* missingTimeline);
    // The offer's text and the tooltip's, each with the multiplier as its one value.
    void setTexts(const std::string& offerKey, const std::string& descriptionKey);

    const SpecialOfferDataModel& m_offer;
    engine::Node* m_background = nullptr;
    engine::Node* m_root = nullptr;
    engine::Vec2 m_bannerOffset;
    engine::Vec2 m_rootAnchor;
    engine::Timeline* m_timeline = nullptr;  // retained
    float m_timeLeft = 0.0f;
    engine::ui::BitmapText* m_text = nullptr;
    engine::Node* m_message = nullptr;
    engine::ui::Button* m_badgeButton = nullptr;
    std::string m_description;
    std::string m_offerText = "SPECIAL OFFER";
    std::string m_timeLeftText;
    SpecialOfferState m_textState = SpecialOfferState::ShowOffer;
    bool m_isSwitching = false;
    bool m_tooltipJustClosed = false;

private:
    void initTooltip();
    void addTouchBlocker();
    void btnBadgePressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleOfferAnimation(float elapsed);
    void playSwitchTextAnimation(SpecialOfferState state);
    void endAnimation();
    void closeTooltip();

    engine::TouchListener* m_touchBlocker = nullptr;  // retained
};
