/*
 * Assembles a message box from a scene and reports which button closed it. The one- and two-button
 * creators turn keys into texts and share the general creator, which initialises the popup and
 * then shows it. Each answer button leads to one common handler that stores the result and starts
 * hiding; the stored result is delivered once hiding has finished.
 */
#include "commonui/NormalPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

NormalPopup* NormalPopup::create(engine::Node* parent, const PopupData& data) {
    engine::RefPtr<NormalPopup> popup = NodeCreation::adopt(new (std::nothrow) NormalPopup());
    if (!popup || !popup->init(data)) {
        return nullptr;
    }
    popup->showPopup(parent);
    return popup.get();  // owned by the parent from here on
}

NormalPopup* NormalPopup::createSingleButtonPopup(engine::Node* parent, const std::string& titleKey,
                                                  const std::string& descriptionKey, const std::string& buttonKey,
                                                  const std::string& csbFile) {
    // A count of 0 fills no placeholders, so these texts should need no run-time values. An
    // unknown key trips the lookup's assertion before any popup exists.
    const PopupData data(csbFile, LocalizationHandler::getLocalizedValue(titleKey, 0),
                         LocalizationHandler::getLocalizedValue(descriptionKey, 0), true,
                         LocalizationHandler::getLocalizedValue(buttonKey, 0), std::string());
    return create(parent, data);
}

NormalPopup* NormalPopup::createDoubleButtonPopup(engine::Node* parent, const std::string& titleKey,
                                                  const std::string& descriptionKey, const std::string& positiveKey,
                                                  const std::string& negativeKey, const std::string& csbFile) {
    const PopupData data(csbFile, LocalizationHandler::getLocalizedValue(titleKey, 0),
                         LocalizationHandler::getLocalizedValue(descriptionKey, 0), false,
                         LocalizationHandler::getLocalizedValue(positiveKey, 0),
                         LocalizationHandler::getLocalizedValue(negativeKey, 0));
    return create(parent, data);
}

NormalPopup::~NormalPopup() = default;

bool NormalPopup::init(const PopupData& data) {
    // The base step has to succeed first, since the popup layer and timeline are used straight
    // after it.
    if (!BasicPopup::init(data.csbFile)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);

    engine::Node* content = RequiredNode::descendant<engine::Node>(m_popupLayer, "popupContent");
    auto* title = RequiredNode::child<engine::ui::BitmapText>(content, "txtTitle");
    auto* description = RequiredNode::child<engine::ui::BitmapText>(content, "txtDescription");

    auto attach = [this, content](const char* name, const std::string& label, PressedButtonType result) {
        auto* button = RequiredNode::child<engine::ui::Button>(content, name);
        // The listener keeps its own copies of the popup pointer and the result, because it runs
        // long after this helper and its parameters are gone.
        button->addTouchEventListener([this, result](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            buttonPressed(sender, type, result);
        });
        CommonModuleUtils::setButtonLabel(button, label);
    };
    // The single button reports Positive, just like "btnYes", so openers can handle both forms
    // alike. Only the buttons of the chosen form are looked up.
    if (data.isSingleButton) {
        attach("btnOK", data.positiveButtonText, PressedButtonType::Positive);
    } else {
        attach("btnYes", data.positiveButtonText, PressedButtonType::Positive);
        attach("btnNo", data.negativeButtonText, PressedButtonType::Negative);
    }
    initCloseButton(content, "btnClose");

    CommonModuleUtils::setCaptionAndFitBounds(title, data.title, false);
    CommonModuleUtils::setCaptionAndFitBounds(description, data.description, true);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

// Takes the same path as a touch on the matching button, for callers that hold no result value of
// their own.
void NormalPopup::positiveBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    buttonPressed(sender, type, PressedButtonType::Positive);
}

void NormalPopup::negativeBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    buttonPressed(sender, type, PressedButtonType::Negative);
}

void NormalPopup::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                                PressedButtonType result) {
    // Runs for every touch phase, so the scale can follow both press and release; only Ended goes
    // on to close the popup.
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    playButtonClickSFX();
    // Stored before hiding starts, because onHideFinished reads it. It stays None if the popup
    // closes without an answer button.
    m_pressedButton = result;
    hide({});
}

void NormalPopup::onHideFinished() {
    // The callback is optional, and calling an empty std::function would throw. It is read only
    // now, which gives the opener time to assign it after creation.
    if (m_pressedButtonCallback) {
        m_pressedButtonCallback(m_pressedButton);
    }
}
