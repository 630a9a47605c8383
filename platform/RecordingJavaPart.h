#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/JavaMessage.h"
#include "platform/JavaPart.h"

namespace platform {

// A Java part for tests: keeps every message and method call, in order, from any thread.
// Every method exists unless marked missing. A hook may answer a message as it arrives.
class RecordingJavaPart : public JavaPart {
public:
    struct Message {
        std::string text;     // exactly what the native side sent
        std::string method;   // decoded; empty when the text is not a message
        std::string receiver;
        engine::Value params;
    };
    struct MethodCall {
        std::string classPath;
        std::string method;
        bool isStatic = false;
        bool found = false;
    };

    void receiveCppMessage(const std::string& json) override;
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method) override;
    bool callInstanceVoidMethod(const std::string& classPath, const std::string& method) override;

    std::vector<Message> messages() const;
    std::vector<Message> messagesTo(const std::string& receiver) const;
    std::vector<Message> messagesNamed(const std::string& method) const;
    // The text of every crash-report log line sent, in order: what Crashlytics would show
    // beside a crash.
    std::vector<std::string> crashLogLines() const;
    // The values the crash-report custom key `key` was given, in order.
    std::vector<std::string> customKeyValues(const std::string& key) const;
    std::vector<MethodCall> methodCalls() const;
    void clear();

    void setMethodMissing(const std::string& classPath, const std::string& method);
    // Called on the sender's thread after the message is recorded (outside the lock).
    void setOnMessage(std::function<void(const Message&)> hook);

private:
    bool recordCall(const std::string& classPath, const std::string& method, bool isStatic);

    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
    std::vector<MethodCall> m_calls;
    std::set<std::pair<std::string, std::string>> m_missing;
    std::function<void(const Message&)> m_onMessage;
};

}  // namespace platform
