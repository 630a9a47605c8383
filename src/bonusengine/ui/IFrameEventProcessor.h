#pragma once

#include <string>

namespace engine {
class TimelineEvent;
}

// Answers the frame events of one name that an element's timeline fires.
class IFrameEventProcessor {
public:
    explicit IFrameEventProcessor(std::string eventName) : m_eventName(std::move(eventName)) {}
    virtual ~IFrameEventProcessor() = default;

    // True when the event is this processor's and it handled it; the dispatch ends there.
    bool processFrameEvent(const engine::TimelineEvent* eventFrame);
    const std::string& getEventName() const { return m_eventName; }

protected:
    virtual bool processFrameEventImpl(const engine::TimelineEvent* eventFrame) = 0;

private:
    const std::string m_eventName;
};
