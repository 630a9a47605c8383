/*
 * Leaves the whole discard to LevelConfigHandler and keeps no state itself.
 */
#include "shell/LevelsTable.h"

#include "lobby/LevelConfigHandler.h"

void LevelsTable::process() { LevelConfigHandler::removeParseConfiguration(); }
