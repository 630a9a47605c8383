#include "services/bridge/CallFuncNV.h"

#include <utility>

#include "engine/base/RefPtr.h"

CallFuncNV* CallFuncNV::create(const Function& function) { return engine::createObject<CallFuncNV>(function); }

CallFuncNV::~CallFuncNV() = default;

bool CallFuncNV::init(const Function& function) {
    // The base's own function stays empty: execute() below calls ours.
    return CallFunction::init(nullptr) && initWithFunction(function);
}

bool CallFuncNV::initWithFunction(const Function& function) {
    m_functionNV = function;
    return true;
}

void CallFuncNV::setValue(engine::Value value) { m_value = std::move(value); }

CallFuncNV* CallFuncNV::clone() const {
    CallFuncNV* copy = CallFuncNV::create(m_functionNV);
    if (copy != nullptr) {
        copy->setDuration(getDuration());
    }
    return copy;
}

void CallFuncNV::execute() {
    if (m_functionNV) {
        // Held, so that the function may release the last reference to this action.
        engine::RefPtr<CallFuncNV> keep(this);
        m_functionNV(m_target, m_value);
    }
}
