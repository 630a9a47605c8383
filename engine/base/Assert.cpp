/*
 * Carries out what happens when a rule in the engine is broken. Hard failures go to the installed
 * handler, or to a default that logs, and the program aborts unless the handler throws. Input
 * rules take the same path except inside a ScopedInputValidation, where they throw
 * ContractViolation instead. Soft failures are just logged and recorded.
 */
#include "engine/base/Assert.h"

#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr size_t kSoftRecordLimit = 256;

// A function-local static is built on first use, so assertions also work during static
// initialisation of other files.
std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

AssertionHandler& handlerSlot() {
    static AssertionHandler handler;
    return handler;
}

std::vector<std::string>& softRecord() {
    static std::vector<std::string> record;
    return record;
}

void defaultHandler(const AssertionInfo& info) {
    log(LogLevel::Error, "engine", "assertion failed: %s (%s) [%s:%s:%d]", info.message.c_str(), info.condition,
        info.file, info.function, info.line);
    std::abort();
}

}  // namespace

// The base is initialised before m_info, so the message is copied before info is moved from.
ContractViolation::ContractViolation(AssertionInfo info) : std::logic_error(info.message), m_info(std::move(info)) {}

void setAssertionHandler(AssertionHandler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    handlerSlot() = std::move(handler);
}

AssertionHandler getAssertionHandler() {
    std::lock_guard<std::mutex> lock(handlerMutex());
    return handlerSlot();
}

void installThrowingAssertionHandler() {
    setAssertionHandler([](const AssertionInfo& info) { throw ContractViolation(info); });
}

namespace {

// A per-thread depth rather than a flag: scopes can nest, and other threads keep their own
// behaviour.
thread_local int t_inputValidationDepth = 0;

}  // namespace

ScopedInputValidation::ScopedInputValidation() { ++t_inputValidationDepth; }

ScopedInputValidation::~ScopedInputValidation() { --t_inputValidationDepth; }

void inputRuleBroken(const char* cond, const std::string& msg, const char* file, int line, const char* func) {
    if (t_inputValidationDepth > 0) {
        throw ContractViolation(AssertionInfo{cond, msg, file, line, func});
    }
    assertionFailed(cond, msg, file, line, func);
}

void assertionFailed(const char* cond, const std::string& msg, const char* file, int line, const char* func) {
    AssertionInfo info{cond, msg, file, line, func};
    AssertionHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        // The handler is copied and then called without the lock, so it may itself call
        // setAssertionHandler without deadlocking.
        handler = handlerSlot();
    }
    if (handler) {
        handler(info);
    } else {
        defaultHandler(info);
    }
    // A handler that returns would let the program run on with a broken rule.
    std::abort();
}

void softAssertionFailed(const char* cond, const std::string& msg, const char* file, int line, const char* func) {
    (void)cond;
    log(LogLevel::Warn, "engine", "soft assertion: %s [%s:%s:%d]", msg.c_str(), file, func, line);
    auto& record = softRecord();
    // Drops the oldest message when full: the 257th pushes out the first.
    if (record.size() >= kSoftRecordLimit) {
        record.erase(record.begin());
    }
    record.push_back(msg);
}

const std::vector<std::string>& softAssertionRecord() { return softRecord(); }

void clearSoftAssertionRecord() { softRecord().clear(); }

}  // namespace engine
