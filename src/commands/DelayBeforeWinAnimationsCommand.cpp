/*
 * Defines only the destructor; starting and completing come from the base class.
 */
#include "commands/DelayBeforeWinAnimationsCommand.h"

DelayBeforeWinAnimationsCommand::~DelayBeforeWinAnimationsCommand() = default;
