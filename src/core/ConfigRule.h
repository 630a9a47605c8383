#pragma once

#include <string>

#include "engine/base/Assert.h"

// Rules of configuration files (settings, bonus games, ...). Outside a validation scope a broken
// rule is an ordinary contract violation: it goes to the installed contract handler exactly as
// GAME_ASSERT does, so a broken bundled file stops the program with the rule's message.
//
// Downloaded files are checked with the very same rules, but a bad download must never stop the
// program. While a ScopedConfigValidation lives on the current thread, a broken rule throws
// engine::ContractViolation (what() is the rule's message) to the validating caller instead, and
// the installed handler is never touched.
#define CONFIG_RULE(cond, msg) \
    ((cond) ? (void)0 : ::config_rule::ruleBroken(#cond, (msg), __FILE__, __LINE__, __func__))

namespace config_rule {

[[noreturn]] void ruleBroken(const char* cond, const std::string& msg, const char* file, int line, const char* func);

}  // namespace config_rule

// The engine's input validation under the configuration's name; a JSON value of the wrong type
// read meanwhile is refused the same way.
class ScopedConfigValidation {
public:
    ScopedConfigValidation() = default;
    ScopedConfigValidation(const ScopedConfigValidation&) = delete;
    ScopedConfigValidation& operator=(const ScopedConfigValidation&) = delete;

private:
    engine::ScopedInputValidation m_validation;
};
