#pragma once

#include <string>

// Device-facing helpers of the common module that reach the app's Java part.
class CommonModuleUtils {
public:
    // The device's identifier; empty when the Java part cannot tell.
    static std::string getDeviceUniqueIdentifier();

    // Calls the argument-less "()V" method `methodName` of the Java class at the slash-separated
    // path `className`: the static method when `isStatic`, otherwise the method of an object of the
    // class made without running a constructor. An empty class name calls nothing and gives false.
    // A static call gives true even when the method cannot be found; an instance call gives false
    // when the class or method cannot be reached.
    static bool setupEasyNDK(const char* className, const char* methodName, bool isStatic);
};
