#include "services/analytics/ContextLogManager.h"

#include <typeinfo>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextState.h"

namespace {

constexpr const char* kTextureSummaryMark = "dumpDebugInfo";

// Megabytes, -1 when the Java part cannot answer.
std::string megabytes(int32_t value) { return CommonModuleUtils::getStringFromLong(value); }

}  // namespace

void ContextLogManager::contextRunning(engine::Node* node, bool withMemory) {
    contextChanged(node, ContextState::Opened, withMemory);
}

void ContextLogManager::contextClosed(engine::Node* node, bool withMemory) {
    contextChanged(node, ContextState::Closed, withMemory);
}

void ContextLogManager::contextChanged(engine::Node* node, const ContextState& state, bool withMemory) {
    updateAnalyticsKeys(node, state);
    if (withMemory) {
        postRamMemoryState();
        postHeapMemoryState();
        postTextureMemoryState();
    }
}

void ContextLogManager::updateAnalyticsKeys(engine::Node* node, const ContextState& state) {
    std::string name = node != nullptr ? typeid(*node).name() : "";
    if (name.empty()) {
        name = "undefined";
    }
    const std::string context = name + "[" + state.getName() + "]";
    AnalyticsHandler::postCrashlyticsCustomLog("UIContext : " + context);
    AnalyticsHandler::setCrashlyticsCustomKey("UIContext", context);
}

void ContextLogManager::postRamMemoryState() {
    AnalyticsHandler::setCrashlyticsCustomKey("AvailableRAMContextInMB",
                                              megabytes(CommonModuleUtils::getRamMemoryStatus()));
}

void ContextLogManager::postHeapMemoryState() {
    AnalyticsHandler::setCrashlyticsCustomKey("AvailableHeapContextInMB",
                                              megabytes(CommonModuleUtils::getHeapMemoryStatus()));
}

void ContextLogManager::postTotalRamMemoryState() {
    AnalyticsHandler::setCrashlyticsCustomKey("TotalDeviceRAMInMB",
                                              megabytes(CommonModuleUtils::getTotalRamMemoryStatus()));
}

std::string ContextLogManager::textureContextOf(const std::string& description) {
    const size_t mark = description.size() >= 13 ? description.find(kTextureSummaryMark) : std::string::npos;
    return mark != std::string::npos ? description.substr(mark) : kCannotPostTextureInfo;
}

void ContextLogManager::postTextureMemoryState() {
    AnalyticsHandler::setCrashlyticsCustomKey("TextureContext",
                                              textureContextOf(engine::TextureCache::getInstance()->getDescription()));
}

void ContextLogManager::postSelectedResolution() {
    AnalyticsHandler::setCrashlyticsCustomKey("RESOLUTION", ResolutionSelector::getResultionString());
}

void ContextLogManager::postParseServiceCalls(std::string text) {
    AnalyticsHandler::setCrashlyticsCustomKey("ParseServiceContext", text);
}

void ContextLogManager::postWriteToFileLogs(std::string text) {
    AnalyticsHandler::setCrashlyticsCustomKey("FileWriteContext", text);
}
