// The listening socket of the project's own servers: 127.0.0.1 at an ephemeral port.
#pragma once

#include <cstdint>

// A socket listening on 127.0.0.1 at a port the system picks (written to `port`), close-on-exec;
// -1 when it cannot be made, errno then holding the reason.
int OpenLoopbackListener(uint16_t& port);
