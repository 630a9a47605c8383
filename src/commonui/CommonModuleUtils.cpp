#include "commonui/CommonModuleUtils.h"

#include <memory>

#include "platform/Device.h"
#include "platform/JavaPart.h"

std::string CommonModuleUtils::getDeviceUniqueIdentifier() { return platform::Device::getDeviceUniqueIdentifier(); }

bool CommonModuleUtils::setupEasyNDK(const char* className, const char* methodName, bool isStatic) {
    if (className == nullptr || *className == '\0') {
        return false;
    }
    const std::string method = methodName != nullptr ? methodName : "";
    std::shared_ptr<platform::JavaPart> javaPart = platform::JavaPart::current();
    if (isStatic) {
        if (javaPart) {
            javaPart->callStaticVoidMethod(className, method);
        }
        return true;
    }
    return javaPart && javaPart->callInstanceVoidMethod(className, method);
}
