#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct AssertionInfo {
    const char* condition = "";
    std::string message;
    const char* file = "";
    int line = 0;
    const char* function = "";
};

// Thrown by the test handler so that a broken rule's message can be checked
// without a death test; what() is the rule's message.
class ContractViolation : public std::logic_error {
public:
    explicit ContractViolation(AssertionInfo info);
    const AssertionInfo& info() const { return m_info; }

private:
    AssertionInfo m_info;
};

// A hard handler must not return; if it does, the program aborts anyway.
using AssertionHandler = std::function<void(const AssertionInfo&)>;

void setAssertionHandler(AssertionHandler handler);  // empty restores the default (log, then abort)
AssertionHandler getAssertionHandler();              // empty while the default is in place
void installThrowingAssertionHandler();

[[noreturn]] void assertionFailed(const char* cond, const std::string& msg, const char* file, int line,
                                  const char* func);
void softAssertionFailed(const char* cond, const std::string& msg, const char* file, int line, const char* func);

// Input from outside (a downloaded file, an answer) is read with the same rules as our own
// files, but must never stop the program. While a ScopedInputValidation lives on the current
// thread, a broken rule of the input being read (inputRuleBroken: a JSON value of the wrong type,
// a configuration rule) throws ContractViolation to the reader; outside one it goes to the
// handler like any assertion.
class ScopedInputValidation {
public:
    ScopedInputValidation();
    ~ScopedInputValidation();
    ScopedInputValidation(const ScopedInputValidation&) = delete;
    ScopedInputValidation& operator=(const ScopedInputValidation&) = delete;
};
[[noreturn]] void inputRuleBroken(const char* cond, const std::string& msg, const char* file, int line,
                                  const char* func);

// The last 256 soft assertion messages, oldest first.
const std::vector<std::string>& softAssertionRecord();
void clearSoftAssertionRecord();

}  // namespace engine

// Always compiled in: configuration rules stay enforced in shipped builds.
#define GAME_ASSERT(cond, msg) \
    ((cond) ? (void)0 : ::engine::assertionFailed(#cond, (msg), __FILE__, __LINE__, __func__))
#define ENGINE_SOFT_ASSERT(cond, msg) \
    ((cond) ? (void)0 : ::engine::softAssertionFailed(#cond, (msg), __FILE__, __LINE__, __func__))
