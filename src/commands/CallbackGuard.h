#pragma once

#include <memory>
#include <utility>

// The callbacks a command hands to a popup, a celebration or a handler that may outlive it: each
// runs only while the command that made it still exists, so a command dropped from a cleared
// queue is never called back once it is gone. The command holds one guard as a member.
class CallbackGuard {
public:
    CallbackGuard() : m_alive(std::make_shared<bool>(true)) {}
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

    // `function` wrapped so that it does nothing once the guard has gone.
    template <class Function>
    auto wrap(Function function) const {
        return [alive = std::weak_ptr<bool>(m_alive), function = std::move(function)](auto&&... arguments) {
            if (!alive.expired()) {
                function(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

    // Expires with the guard: a caller that may see its command destroyed during a call checks
    // it afterwards, before touching the command again.
    std::weak_ptr<bool> token() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};
