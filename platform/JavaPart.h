#pragma once

#include <memory>
#include <string>

#include "engine/services/Value.h"

namespace platform {

// What the app's Java part offers the native library: one static method that receives every
// native message as JSON text, and argument-less "()V" methods of module classes (their
// "initialize"). On a phone these are reached through JNI; here an installed object plays the
// Java part. Without one nothing can be reached: messages are not sent and no method is found.
//
// Implementations are called on the sender's thread and must be safe to call from any thread.
class JavaPart {
public:
    virtual ~JavaPart() = default;

    // "ReceiveCppMessage" of "com/easyndk/classes/AndroidNDKHelper": one message text.
    virtual void receiveCppMessage(const std::string& json) = 0;

    // The same message before it is written as text: the method and its parameters, the
    // receiver member included. A part in this process may take it as it is and return true,
    // reading exactly what the text would have carried; false (the default) has the text sent.
    virtual bool receiveCppCall(const std::string& method, const engine::Value& params);

    // A static method with the signature "()V" of the class at the slash-separated path.
    // False when the class or the method does not exist.
    virtual bool callStaticVoidMethod(const std::string& classPath, const std::string& method) = 0;

    // The same method called on an object of the class allocated without running a constructor.
    virtual bool callInstanceVoidMethod(const std::string& classPath, const std::string& method) = 0;

    // The Java part in use, or null. Safe from any thread; the caller keeps what it got alive.
    static std::shared_ptr<JavaPart> current();
    // Replaces the Java part in use; null removes it.
    static void install(std::shared_ptr<JavaPart> javaPart);
};

}  // namespace platform
