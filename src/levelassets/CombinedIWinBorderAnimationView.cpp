/*
 * Stores the two views of a border as plain pointers, checking both before it assigns either one.
 */
#include "levelassets/CombinedIWinBorderAnimationView.h"

#include "engine/base/Assert.h"

void CombinedIWinBorderAnimationView::setViews(IWinBorderAnimationView* normal, IWinBorderAnimationView* reverse) {
    GAME_ASSERT(normal != nullptr, "normal should not be NULL");
    GAME_ASSERT(reverse != nullptr, "reverse should not be NULL");
    m_normal = normal;
    m_reverse = reverse;
}
