#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"

namespace engine::ui {
class BitmapText;
}

class BonusStartPopup;
class FreeSpinStartPopup;
class GameModeEndPopup;

using PopupEndCB = std::function<void()>;

// The base of the announcements between game modes: the popup plays its appear animation once,
// then calls its end callback and leaves at once, without a hide (no disappear sound, no hide
// hooks, no closing context line). It cannot be closed or skipped.
//
// The creators build the popup without showing it; the opener retains it, shows it with
// showPopup and releases it from the end callback, so the appear sound and the "Opened" line
// come once per popup.
class TemplatePopup : public BasicPopup {
public:
    static BonusStartPopup* createGameModeBonusStartPopup(PopupEndCB callback);
    static FreeSpinStartPopup* createGameModeFreeSpinStartPopup(const std::string& freeSpinsText,
                                                                PopupEndCB callback);
    // `creditsString` must not be empty; the gems and diamonds texts may be.
    static GameModeEndPopup* createGameModeEndPopup(const std::string& creditsString, const std::string& gemsString,
                                                    const std::string& diamondsString, PopupEndCB callback);

protected:
    explicit TemplatePopup(PopupEndCB callback);

    // The end callback, then removal from the parent.
    void onShowFinished() override;

    // The common start of the initialisers: the scene, its timeline running on the scene root,
    // and the node "centerContainer"/"popup", which is returned; null when the base
    // initialisation fails.
    engine::Node* initTemplate(const std::string& csbFile);
    // The common end: the appear animation, no idle or disappear animation.
    void finishTemplate(const std::string& appearAnimation);

    // The text `text` in the holder `holder`, a direct child of `parent`, gets the localized key
    // or the value, fitted into its bounds.
    static engine::ui::BitmapText* setLocalizedText(const engine::Node* parent, const std::string& holder,
                                                    const std::string& text, const std::string& key);
    static engine::ui::BitmapText* setValueText(const engine::Node* parent, const std::string& holder,
                                                const std::string& text, const std::string& value);

    PopupEndCB m_popupEndCallback;
};
