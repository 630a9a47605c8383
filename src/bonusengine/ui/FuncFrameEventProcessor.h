#pragma once

#include <functional>

#include "bonusengine/ui/IFrameEventProcessor.h"

// Hands the events of one name to a function; the function's answer says whether it handled them.
class FuncFrameEventProcessor : public IFrameEventProcessor {
public:
    using ProcessorFunc = std::function<bool(const engine::TimelineEvent*)>;

    FuncFrameEventProcessor(std::string eventName, ProcessorFunc func);

protected:
    bool processFrameEventImpl(const engine::TimelineEvent* eventFrame) override;

private:
    ProcessorFunc m_func;
};
