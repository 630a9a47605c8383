#pragma once

#include <functional>

#include "engine/actions/InstantActions.h"
#include "engine/services/Value.h"

// An instant call-a-function action that hands a stored value to its function along with the
// node it runs on (null when executed directly, without running it on a node).
class CallFuncNV : public engine::CallFunction {
public:
    using Function = std::function<void(engine::Node*, engine::Value)>;

    static CallFuncNV* create(const Function& function);  // with the empty value

    ~CallFuncNV() override;
    CallFuncNV* clone() const override;  // the function and duration; the stored value is not copied
    void execute() override;

    bool initWithFunction(const Function& function);
    void setValue(engine::Value value);
    const engine::Value& getValue() const { return m_value; }

    bool init(const Function& function);

protected:
    CallFuncNV() = default;
    template <class U, class... A>
    friend U* engine::createObject(A&&...);

private:
    Function m_functionNV;
    engine::Value m_value;
};
