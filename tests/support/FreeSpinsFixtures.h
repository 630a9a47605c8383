#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/MegaFreeSpinsPopup.h"

namespace freespinsfixtures {

// An android entry of the gift table offering `trigger`, `maxSessions` a session and
// `maxDaily` a day, without a video and without a reminder.
inline engine::ValueMap giftEntry(const std::string& trigger, int maxSessions = 5, int maxDaily = 5) {
    return engine::ValueMap{{"Platform", engine::Value("android")},
                            {"MaxSessions", engine::Value(maxSessions)},
                            {"MaxDaily", engine::Value(maxDaily)},
                            {"ExternalTrigger", engine::Value(trigger)}};
}

// Writes the table as the cached copy of the remote gift table, which the next start reads.
inline void writeGiftTable(const engine::ValueVector& entries) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + FreeSpinsHandler::kCacheFolder);
    files->writeValueMap(engine::ValueMap{{"results", engine::Value(entries)}}, FreeSpinsHandler::getCachedConfigPath());
}

// The free-spins module started afresh on a cached table with the one entry.
inline void startGift(const engine::ValueMap& entry, IFreeSpinDelegate* delegate) {
    FreeSpinsHandler::destroyInstance();
    writeGiftTable(engine::ValueVector{engine::Value(entry)});
    FreeSpinsHandler::initialize(delegate);
}

// The gift's popup under `root`, null when none is up.
inline MegaFreeSpinsPopup* shownGiftPopup(engine::Node* root) {
    for (engine::Node* child : root->getChildren()) {
        if (auto* popup = dynamic_cast<MegaFreeSpinsPopup*>(child)) {
            return popup;
        }
        if (MegaFreeSpinsPopup* below = shownGiftPopup(child)) {
            return below;
        }
    }
    return nullptr;
}

// Once the popup has appeared, taps `button` ("btnFreeSpins" or "btnClose") and lets it leave.
inline bool answerGiftPopup(engine::testing::Harness& harness, engine::Node* root, const std::string& button) {
    harness.step(20);
    MegaFreeSpinsPopup* popup = shownGiftPopup(root);
    if (popup == nullptr || !harness.tap(harness.find("**/" + button, popup))) {
        return false;
    }
    harness.step(30);
    return true;
}

}  // namespace freespinsfixtures
