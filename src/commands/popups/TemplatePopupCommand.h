#pragma once

#include "commands/CallbackGuard.h"
#include "commands/Command.h"

class BasicPopup;
class TemplatePopup;

// The base of the commands that hold their queue while a popup has the player's attention. The
// command keeps one engine reference on its popup from the show until the popup reports its
// end (onPopupClosed), then completes. None of these commands is cancellable.
class TemplatePopupCommand : public Command {
public:
    // The caller hands one reference on `popup` over to the command; null for a command that
    // builds its popup itself when it starts.
    explicit TemplatePopupCommand(TemplatePopup* popup = nullptr);
    ~TemplatePopupCommand() override;

    // The popup has done its job: the reference goes, the command completes.
    virtual void onPopupClosed();

    BasicPopup* getPopup() const { return m_popup; }

protected:
    void virtualStart() override;

    // Takes a reference on a popup built at start and shows it, as virtualStart does.
    void showOwnPopup(BasicPopup* popup);
    // The close callback to give the popup.
    auto closeCallback() {
        return m_guard.wrap([this] { onPopupClosed(); });
    }

    CallbackGuard m_guard;

private:
    // Shows m_popup on the running scene's popup layer.
    void showPopup();

    BasicPopup* m_popup = nullptr;
};
