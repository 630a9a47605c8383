#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

// The prompt of a forced update: the single-button message scene without its close button.
// OK and the back key only call the OK callback (which opens the store page) and leave the
// popup where it is, so the player can go to the store again and again but never back into an
// app the server has declared outdated.
class ForceVersionUpdatePopup : public BasicPopup {
public:
    static constexpr const char* kScene = "NormalPopupSingle.csb";

    // Built, added to `parent` and shown; null when the popup cannot be built.
    static ForceVersionUpdatePopup* create(engine::Node* parent, std::function<void()> onOk);

    using BasicPopup::init;
    bool init();
    void okBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
    // The click sound and the OK callback; the popup stays.
    void closePopupImpl() override;

private:
    ForceVersionUpdatePopup() = default;

    std::function<void()> m_onOk;
};
