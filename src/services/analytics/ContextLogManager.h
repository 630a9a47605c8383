#pragma once

#include <string>

#include "core/Singleton.h"

class ContextState;

namespace engine {
class Node;
}

// Keeps the crash reports useful: through the analytics dispatcher's crash-report keys and log
// lines it records which screen is open, how much memory is free, which resolution was chosen,
// which backend call ran last and which file was written last. Holds no data; main thread only.
class ContextLogManager : public Singleton<ContextLogManager> {
public:
    static constexpr const char* kCannotPostTextureInfo = "Cannot Post Texture Info";

    // The node came on screen / is leaving it: the log line "UIContext : <name>[Opened]" (or
    // "[Closed]") and the key "UIContext"; with `withMemory` then the RAM, heap and texture keys.
    void contextRunning(engine::Node* node, bool withMemory);
    void contextClosed(engine::Node* node, bool withMemory);

    void postRamMemoryState();       // "AvailableRAMContextInMB"
    void postHeapMemoryState();      // "AvailableHeapContextInMB"
    void postTextureMemoryState();   // "TextureContext": the texture cache's summary
    void postTotalRamMemoryState();  // "TotalDeviceRAMInMB"
    void postSelectedResolution();   // "RESOLUTION"; the resolution must have been chosen

    void postParseServiceCalls(std::string text);  // "ParseServiceContext"
    void postWriteToFileLogs(std::string text);    // "FileWriteContext"

    // The part of a texture-cache description from its summary mark "dumpDebugInfo" on, or
    // kCannotPostTextureInfo when the text is shorter than 13 characters or has no such mark.
    static std::string textureContextOf(const std::string& description);

    // The node's class name as the run-time type information spells it ("undefined" for none).
    void updateAnalyticsKeys(engine::Node* node, const ContextState& state);

private:
    friend class Singleton<ContextLogManager>;
    ContextLogManager() = default;

    // Opening and closing differ only in the state the keys name.
    void contextChanged(engine::Node* node, const ContextState& state, bool withMemory);
};
