#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "commonui/BasicPopup.h"

// The message box: a title, a description, one button ("btnOK") or two ("btnYes", "btnNo") and
// a close button, from one of the message scenes. It reports the button that closed it through
// m_pressedButtonCallback, once, after the disappear animation and before it leaves the tree.
class NormalPopup : public BasicPopup {
public:
    enum class PressedButtonType : uint8_t { Positive = 0, Negative = 1, None = 2 };
    using PressedButtonCallback = std::function<void(PressedButtonType)>;

    struct PopupData {
        PopupData(const std::string& csbFile, const std::string& title, const std::string& description,
                  bool isSingleButton, const std::string& positiveButtonText, const std::string& negativeButtonText)
            : csbFile(csbFile),
              title(title),
              description(description),
              isSingleButton(isSingleButton),
              positiveButtonText(positiveButtonText),
              negativeButtonText(negativeButtonText) {}

        std::string csbFile;
        std::string title;        // already localized
        std::string description;  // already localized
        bool isSingleButton;      // "btnOK" alone, or "btnYes" and "btnNo"
        std::string positiveButtonText;
        std::string negativeButtonText;  // empty for a single button
    };

    // Creates and initialises the popup, adds it to `parent` (which then owns it) and shows it;
    // null when the initialisation fails.
    static NormalPopup* create(engine::Node* parent, const PopupData& data);
    // The texts are localization keys, looked up now.
    static NormalPopup* createSingleButtonPopup(engine::Node* parent, const std::string& titleKey,
                                                const std::string& descriptionKey, const std::string& buttonKey,
                                                const std::string& csbFile);
    static NormalPopup* createDoubleButtonPopup(engine::Node* parent, const std::string& titleKey,
                                                const std::string& descriptionKey, const std::string& positiveKey,
                                                const std::string& negativeKey, const std::string& csbFile);

    ~NormalPopup() override;

    using BasicPopup::init;
    virtual bool init(const PopupData& data);

    void positiveBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void negativeBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    PressedButtonType getPressedButton() const { return m_pressedButton; }

    // Assigned by the opener right after creation; read only when the popup closes.
    PressedButtonCallback m_pressedButtonCallback;

protected:
    NormalPopup() = default;
    void onHideFinished() override;

private:
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type, PressedButtonType result);

    PressedButtonType m_pressedButton = PressedButtonType::None;
};
