/*
 * Filters events by name before the subclass sees them, so processFrameEventImpl() gets only
 * non-null events that carry its own name.
 */
#include "bonusengine/ui/IFrameEventProcessor.h"

#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"

bool IFrameEventProcessor::processFrameEvent(const engine::TimelineEvent* eventFrame) {
    GAME_ASSERT(eventFrame != nullptr, "'event' cannot be nullptr here");
    if (eventFrame == nullptr || eventFrame->getEvent() != m_eventName) {
        return false;
    }
    return processFrameEventImpl(eventFrame);
}
