#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

// The game's settings screen: titled, closed by its close button or the back key, and listing
// no options. It reports its end once it has finished hiding.
class SettingsPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "Settings.csb";

    // Neither attached nor shown: the opener calls showPopup. Null when it cannot be initialised.
    static SettingsPopup* create(const std::function<void()>& closeCallback);

    using BasicPopup::init;
    bool init() override;

protected:
    void onHideFinished() override;

private:
    explicit SettingsPopup(const std::function<void()>& closeCallback);

    std::function<void()> m_closeCallback;  // may be empty
};
