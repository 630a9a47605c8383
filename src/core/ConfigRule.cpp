/*
 * Hands a broken configuration rule to the engine, with its message and source position unchanged.
 */
#include "core/ConfigRule.h"

#include "engine/base/Assert.h"

namespace config_rule {

void ruleBroken(const char* cond, const std::string& msg, const char* file, int line, const char* func) {
    engine::inputRuleBroken(cond, msg, file, line, func);
}

}  // namespace config_rule
