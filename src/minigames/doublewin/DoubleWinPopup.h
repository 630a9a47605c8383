#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"

// The double-win prompt: a text and a watch-video button. It reports once, after its hide
// animation, whether the player asked for the video (the close button and the back key decline).
class DoubleWinPopup : public BasicPopup {
public:
    using DoneCallback = std::function<void(bool accepted)>;
    static constexpr const char* kScene = "DoubleWinPopup.csb";
    static constexpr const char* kWatchVideoText = "2XWIN/WATCH_VIDEO";

    // Null when the popup cannot be built; the caller adds it to a parent and shows it.
    static DoubleWinPopup* create(const std::string& text, DoneCallback done);
    ~DoubleWinPopup() override;

    using BasicPopup::init;
    virtual bool init(const std::string& text);
    void activationButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onHideFinished() override;

    bool isAccepted() const { return m_accepted; }

private:
    explicit DoubleWinPopup(DoneCallback done) : m_done(std::move(done)) {}

    bool m_accepted = false;
    DoneCallback m_done;
};
