#include "shell/startup/InitializeFreeSpins.h"

#include "rewards/FreeSpinsHandler.h"

void InitializeFreeSpins::process() { FreeSpinsHandler::initialize(m_freeSpinDelegate); }
