#pragma once

#include <string>

// What a screen element is doing in the crash-report context log, by name.
class ContextState {
public:
    explicit ContextState(const std::string& name) : m_name(name) {}

    const std::string& getName() const { return m_name; }

    static const ContextState Opened;  // "Opened"
    static const ContextState Closed;  // "Closed"

private:
    std::string m_name;
};
