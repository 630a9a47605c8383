/*
 * Replaces a sound name in place if the candidate resolves to a non-empty file name.
 */
#include "levelassets/ExistingSoundName.h"

#include "commonui/SoundsHandler.h"

void applyExistingSoundName(std::string& current, const std::string& candidate) {
    if (!candidate.empty() && !SoundsHandler::getSfxFilename(candidate).empty()) {
        current = candidate;
    }
}
