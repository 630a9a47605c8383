/*
 * Adapts a std::function to the processor interface, so a handler needs no class of its own.
 */
#include "bonusengine/ui/FuncFrameEventProcessor.h"

#include "engine/base/Assert.h"

FuncFrameEventProcessor::FuncFrameEventProcessor(std::string eventName, ProcessorFunc func)
    : IFrameEventProcessor(std::move(eventName)), m_func(std::move(func)) {
    GAME_ASSERT(m_func != nullptr, "'func' cannot be nullptr here");
}

bool FuncFrameEventProcessor::processFrameEventImpl(const engine::TimelineEvent* eventFrame) {
    // Without a function the event counts as not handled.
    return m_func ? m_func(eventFrame) : false;
}
