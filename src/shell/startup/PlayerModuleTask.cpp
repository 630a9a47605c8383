#include "shell/startup/PlayerModuleTask.h"

#include "shell/EngineDelegate.h"

std::shared_ptr<IEngineDelegate> PlayerModuleTask::createEngineDelegate() const {
    return std::make_shared<EngineDelegate>(*m_playerProgressManager);
}
