#pragma once

#include "StopSignals.h"

namespace slothost {

// SIGINT and SIGTERM only note which arrived, and the host reads that between frames: the road
// ends with its last line and the temporary folder is removed. A second signal ends the process
// at once, for a host that no longer reads the note. Watches while the returned object lives.
apps::StopSignals watchStopSignals();

// The name of the signal that arrived ("SIGINT", "SIGTERM"), nullptr while none did.
const char* stopSignal();

}  // namespace slothost
