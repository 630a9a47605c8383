#pragma once

#include <string>

#include "platform/JavaMessage.h"

namespace platform {

class DesktopJavaPart;

// One module receiver of the desktop Java part, addressed by the "ndkIdentifier" of a message.
// Called on the sender's thread; implementations guard their own state.
class JavaReceiver {
public:
    virtual ~JavaReceiver() = default;
    virtual std::string name() const = 0;
    // False when the method is not one this receiver handles.
    virtual bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) = 0;
};

}  // namespace platform
