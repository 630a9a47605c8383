#include "services/analytics/ContextState.h"

const ContextState ContextState::Opened("Opened");
const ContextState ContextState::Closed("Closed");
