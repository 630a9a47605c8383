#pragma once

#include <functional>
#include <memory>

#include "commonui/BasicPopup.h"

class IEngineDelegate;

// The hub where the player earns coins without paying: titled, closed by its close button or
// the back key, and offering no option (rewarded video, offer wall and share are not listed).
// It reports its end once it has finished hiding.
class FreeCoinsPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "FreeCoins.csb";

    // Neither attached nor shown: the opener calls showPopup. Null when it cannot be initialised.
    static FreeCoinsPopup* create(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                                  const std::function<void()>& closeCallback);

    using BasicPopup::init;
    bool init() override;

    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }

protected:
    void onHideFinished() override;

private:
    FreeCoinsPopup(const std::shared_ptr<IEngineDelegate>& engineDelegate, const std::function<void()>& closeCallback);

    std::shared_ptr<IEngineDelegate> m_engineDelegate;  // credits the coins an option earns
    std::function<void()> m_closeCallback;              // may be empty
};
