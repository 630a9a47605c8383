#include "core/ConfigRule.h"

#include "engine/base/Assert.h"

namespace {

thread_local int t_validationDepth = 0;

}  // namespace

namespace config_rule {

void ruleBroken(const char* cond, const std::string& msg, const char* file, int line, const char* func) {
    if (t_validationDepth > 0) {
        throw engine::ContractViolation(engine::AssertionInfo{cond, msg, file, line, func});
    }
    engine::assertionFailed(cond, msg, file, line, func);
}

}  // namespace config_rule

ScopedConfigValidation::ScopedConfigValidation() { ++t_validationDepth; }

ScopedConfigValidation::~ScopedConfigValidation() { --t_validationDepth; }
