#pragma once

// One piece of cached configuration that a new app version discards once, so that it is
// fetched again. GameConfigsUpdater runs the enabled ones.
class IConfigUpdater {
public:
    explicit IConfigUpdater(bool enabled) : m_enabled(enabled) {}

    virtual void process() = 0;
    bool isEnabled() const { return m_enabled; }

protected:
    // Tasks are owned through shared pointers made with their concrete type, which destroy them
    // as that type; deleting through this base is not allowed.
    ~IConfigUpdater() = default;
    IConfigUpdater(const IConfigUpdater&) = default;
    IConfigUpdater& operator=(const IConfigUpdater&) = default;

private:
    bool m_enabled;
};
