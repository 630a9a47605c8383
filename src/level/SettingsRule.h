#pragma once

#include <string>

// Rules of the game settings and spin settings documents. Outside a validation scope a broken
// rule is an ordinary contract violation: it goes to the installed contract handler exactly as
// GAME_ASSERT does, so a broken bundled file stops the program with the rule's message.
//
// Downloaded settings are checked with the very same rules, but a bad download must never stop
// the program. While a ScopedSettingsValidation lives on the current thread, a broken rule throws
// engine::ContractViolation (what() is the rule's message) to the validating caller instead, and
// the installed handler is never touched.
#define SETTINGS_RULE(cond, msg) \
    ((cond) ? (void)0 : ::settings_rule::ruleBroken(#cond, (msg), __FILE__, __LINE__, __func__))

namespace settings_rule {

[[noreturn]] void ruleBroken(const char* cond, const std::string& msg, const char* file, int line, const char* func);

}  // namespace settings_rule

class ScopedSettingsValidation {
public:
    ScopedSettingsValidation();
    ~ScopedSettingsValidation();
    ScopedSettingsValidation(const ScopedSettingsValidation&) = delete;
    ScopedSettingsValidation& operator=(const ScopedSettingsValidation&) = delete;
};
