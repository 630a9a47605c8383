/*
 * Refuses a delay of zero or less at construction, and NaN fails the comparison too.
 */
#include "level/settings/DelayBeforeWinAnimations.h"

#include "level/parser/SettingsRule.h"

DelayBeforeWinAnimations::DelayBeforeWinAnimations(bool cancelable, float seconds)
    : isCancelable(cancelable), duration(seconds) {
    SETTINGS_RULE(duration > 0.0f, "Duration of delay must be greater than 0.0f");
}
