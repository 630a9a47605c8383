#pragma once

namespace slothost {

// SIGINT and SIGTERM only set a flag, which the host reads between frames: the road ends with
// its last line and the temporary folder is removed. The handler stays for one signal; a second
// one ends the process the default way, for a host that no longer reads the flag.
void catchStopSignals();

// The name of the signal that arrived ("SIGINT", "SIGTERM"), nullptr while none did.
const char* stopSignal();

}  // namespace slothost
