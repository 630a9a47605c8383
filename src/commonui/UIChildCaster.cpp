#include "commonui/UIChildCaster.h"

#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "services/analytics/AnalyticsHandler.h"

engine::Node* UIChildCaster::_findChildByNameRecursively(const engine::Node* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    if (engine::Node* direct = parent->getChildByName(name)) {
        return direct;
    }
    // The copy holds every child for the walk, so an override of the lookup that changes the
    // tree cannot pull a node out from under it.
    const engine::RefVector<engine::Node> children = parent->getChildren();
    for (engine::Node* child : children) {
        if (engine::Node* found = _findChildByNameRecursively(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void UIChildCaster::addLog(const std::string& method, const std::string& parentName, const std::string& childName) {
    // The crash-report line stays the fixed text the reports are grouped by; the details go to
    // the device log, where a developer reading a session can see which lookup failed.
    engine::log(engine::LogLevel::Warn, "UIChildCaster", "%s: no child \"%s\" of the expected kind below \"%s\"",
                method.c_str(), childName.c_str(), parentName.c_str());
    AnalyticsHandler::postCrashlyticsCustomLog("UIChildCaster::getChildByName");
}
