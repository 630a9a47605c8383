/*
 * Shows the free-spins popup for the waiting external trigger and completes once the player
 * answers. The popup data is built from the trigger's properties, with assertions on what it
 * needs. Accepting calls the callback with the level and does not clear the trigger here, while
 * declining clears it in the manager.
 */
#include "commands/gamemodes/ExternalTriggerCommand.h"

#include "engine/base/Assert.h"
#include "level/data/ExternalTrigger.h"
#include "level/data/ExternalTriggerData.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "rewards/FreeSpinsHandler.h"

ExternalTriggerCommand::ExternalTriggerCommand(ExternalTriggerManager& externalTriggerManager,
                                               const AcceptedCallback& acceptedCallback)
    : m_externalTriggerManager(externalTriggerManager), m_acceptedCallback(acceptedCallback) {}

ExternalTriggerCommand::~ExternalTriggerCommand() = default;

void ExternalTriggerCommand::virtualStart() {
    // This call comes first because it asserts that a trigger is waiting, which the next line
    // relies on.
    const MegaFreeSpinsPopup::PopupData data = getUnhandledTriggerPopupData();
    // The level is copied now and captured by value, so the answer does not depend on the manager
    // still holding the trigger.
    const int levelIndex = m_externalTriggerManager.getUnhandledTriggerData().levelIndex;
    FreeSpinsHandler::showFreeSpinWithData(data, [this, levelIndex](bool accepted) {
        if (accepted) {
            if (m_acceptedCallback) {
                m_acceptedCallback(levelIndex);
            }
        } else {
            m_externalTriggerManager.clear();
        }
        complete();
    });
}

MegaFreeSpinsPopup::PopupData ExternalTriggerCommand::getUnhandledTriggerPopupData() const {
    GAME_ASSERT(m_externalTriggerManager.hasUnhandledTriggerData(),
                "Trying to access a non-existent external trigger data");
    const GameModePropertyContainer& properties = m_externalTriggerManager.getUnhandledTrigger().gameModeProperties;
    GAME_ASSERT(properties.hasProperty(GameModeProperty::Type::FreeSpinCount),
                "FreeSpinCount property is not defined in the external trigger in free spin popup");
    const auto freeSpinCount = properties.getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount);
    // The popup needs one definite number of spins, so a randomized count is rejected before its
    // value is read.
    GAME_ASSERT(!freeSpinCount->isDefinedRandom(),
                "Attempting to get external trigger popup data from a trigger with randomized FreeSpinCount");
    MegaFreeSpinsPopup::PopupData data;
    data.freeSpins = freeSpinCount->getValue();
    data.level = m_externalTriggerManager.getUnhandledTriggerData().levelIndex;
    data.incentivised = false;
    return data;
}
