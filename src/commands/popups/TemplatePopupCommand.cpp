/*
 * Shows a popup and holds the command open until onPopupClosed. The popup comes from the
 * constructor or, through showOwnPopup, from a derived command, and one reference is held either
 * way.
 */
#include "commands/popups/TemplatePopupCommand.h"

#include "commonui/TemplatePopup.h"
#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"

TemplatePopupCommand::TemplatePopupCommand(TemplatePopup* popup) : m_popup(popup) {}

TemplatePopupCommand::~TemplatePopupCommand() {
    // Dropped from its queue while the popup still showed: the reference goes all the same.
    if (m_popup != nullptr) {
        m_popup->release();
    }
}

void TemplatePopupCommand::virtualStart() { showPopup(); }

void TemplatePopupCommand::showOwnPopup(BasicPopup* popup) {
    if (popup != nullptr) {
        popup->retain();
    }
    m_popup = popup;
    showPopup();
}

void TemplatePopupCommand::showPopup() {
    GAME_ASSERT(m_popup != nullptr, "Popup should not be null.");
    m_popup->showPopup(ViewManager::getPopupLayer());
}

void TemplatePopupCommand::onPopupClosed() {
    if (m_popup != nullptr) {
        m_popup->release();
        // Cleared so that neither the destructor nor a second close releases the same reference
        // again.
        m_popup = nullptr;
    }
    complete();
}
