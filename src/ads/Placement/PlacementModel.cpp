/*
 * Turns a table row into the set of active task flags and a run chance, and can tell when no flag
 * is active so that the row can be dropped.
 */
#include "ads/Placement/PlacementModel.h"

#include "ads/ModuleTable.h"
#include "commonui/CommonModuleUtils.h"

PlacementModel* PlacementModel::createFromRow(const engine::ValueMap& row) {
    auto* model = new PlacementModel();
    model->autorelease();
    for (size_t flag = 0; flag < FLAG_COUNT; ++flag) {
        // The loop index serves both arrays, so kFlagKeys must keep the order of the Flag enum.
        model->m_flags[flag] = model->isFlagActiveForCurrentPlatform(ModuleTable::textOf(row, kFlagKeys[flag]));
    }
    model->m_probability = ModuleTable::integerOf(row, kProbabilityKey);
    return model;
}

bool PlacementModel::isFlagActiveForCurrentPlatform(const std::string& platforms) const {
    const std::string lower = CommonModuleUtils::toLower(platforms);
    for (const char* platform : {"all", "android", "amazon"}) {
        // A substring search, so the separator does not matter: "iOS, Amazon" becomes "ios,
        // amazon" and matches on "amazon".
        if (lower.find(platform) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool PlacementModel::isUselessObject() const {
    for (const bool flag : m_flags) {
        if (flag) {
            return false;
        }
    }
    return true;
}
