#pragma once

#include <functional>
#include <string>

#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/hud/hints/HintPopUpTextConfig.h"
#include "engine/ui/Widget.h"

struct BonusGameHUDHintPopupConfig;

// A hint shown over a round's HUD: its scene appears, idles until the player lifts a finger on
// it, then disappears and leaves its parent, so each showing needs a new popup. Every touch on
// it is handed to its user first (the commands press the spin button with it). A popup is
// created hidden and unparented; the HUD places it and the commands show it.
class BasicHintPopup : public BasicCSBElement {
public:
    using TouchCallback = engine::ui::Widget::TouchCallback;

    // --- Life cycle ------------------------------------------------------------------------
    using BasicCSBElement::init;
    // Loads the record's scene over the popup's whole area, adds the touch area and writes the
    // texts. False when the scene cannot be built.
    virtual bool init(const HintPopUpTextConfig& texts);
    virtual void initialUISetup(const HintPopUpTextConfig& texts);
    virtual void addTouchLayout();

    // --- Showing ---------------------------------------------------------------------------
    // Each does nothing when the popup already is (or is no longer) shown.
    void show();
    void hide();
    bool isShown() const { return m_shown; }

    // Set before show(). Shown: at the end of the appear animation; hidden: at the end of the
    // disappear animation, just before the popup leaves its parent.
    void setShownCallback(std::function<void()> callback) { m_shownCallback = std::move(callback); }
    void setHiddenCallback(std::function<void()> callback) { m_hiddenCallback = std::move(callback); }
    void setTouchCallback(TouchCallback callback) { m_touchCallback = std::move(callback); }

    const BonusGameHUDHintPopupConfig& getConfig() const { return *m_config; }

protected:
    friend class BasicCSBElement;
    BasicHintPopup() = default;
    // The kinds' creation: the record (which outlives the popup), then init(texts).
    bool init(const BonusGameHUDHintPopupConfig& config, const HintPopUpTextConfig& texts);

    // The label named `name` anywhere in the scene gets `text`, when the scene has it.
    void setLabelText(const std::string& name, const std::string& text) const;
    // The start-spin and inter-spin hints: the pick counter, the total and its suffix.
    void fillPicksCounterTexts(const HintPopUpTextConfig& texts) const;

private:
    void onTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAppearEnded();
    void onDisappearEnded();

    const BonusGameHUDHintPopupConfig* m_config = nullptr;
    std::function<void()> m_shownCallback;
    std::function<void()> m_hiddenCallback;
    TouchCallback m_touchCallback;
    bool m_shown = false;
    bool m_gone = false;
};
