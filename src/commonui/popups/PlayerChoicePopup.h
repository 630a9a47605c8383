#pragma once

#include <string>

#include "commonui/BasicPopup.h"
#include "commonui/popups/PlayerTypeChoiceCallback.h"

// Asks the player for a play style: casual or casino. A card tap shows the chosen mode in the
// mode header, plays the option sound half a second later (only if the popup is still there)
// and leaves by that side's own disappear animation; closing leaves by "Disappear". The choice
// is reported once, after the animation; what it means is the opener's business.
class PlayerChoicePopup : public BasicPopup {
public:
    static constexpr const char* kScene = "CasualVsCasino.csb";
    static constexpr float kChoiceSoundDelaySeconds = 0.5f;

    // Neither attached nor shown; null when it cannot be initialised. An empty callback breaks
    // the contract.
    static PlayerChoicePopup* create(const PlayerTypeChoiceCallback& callback);

    ~PlayerChoicePopup() override;

    using BasicPopup::init;
    bool init() override;

    void playPopupAppearSFX() override;

    void onCasualButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onCasinoButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    PlayerTypeChoice getSelectedChoice() const { return m_selectedChoice; }

protected:
    void onHideFinished() override;

private:
    explicit PlayerChoicePopup(const PlayerTypeChoiceCallback& callback);

    void initHeader();
    void initChoiceDescriptionText(const std::string& textName, const std::string& key);
    void initChoiceButton(const std::string& containerName, const std::string& textName, const std::string& key,
                          const engine::ui::Widget::TouchCallback& touchCallback);
    void setSelectedModeText(const std::string& key);
    void playChoiceSoundAfterDelay();
    void choose(engine::ui::Widget::TouchEventType type, PlayerTypeChoice choice, const std::string& activatedKey,
                const std::string& disappearAnimation);

    PlayerTypeChoiceCallback m_callback;
    PlayerTypeChoice m_selectedChoice = PlayerTypeChoice::None;
    engine::Node* m_popupContent = nullptr;
};
