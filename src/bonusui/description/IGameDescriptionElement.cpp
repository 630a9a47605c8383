/*
 * Loads the configured scene and scales its root; the threshold report does nothing unless a
 * subclass overrides it.
 */
#include "bonusui/description/IGameDescriptionElement.h"

bool IGameDescriptionElement::init(const BonusGameDescriptionAssetsConfig& description) {
    m_description = &description;
    if (!BasicCSBElement::init(description.m_csbFile)) {
        return false;
    }
    m_csbNode->setScale(description.m_scale);
    return true;
}

void IGameDescriptionElement::setCompletesRoundThreshold(int) {}
