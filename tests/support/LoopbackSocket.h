#pragma once

namespace lumora_testing {

// A TCP connection to the port on 127.0.0.1, or -1 when none can be made; the caller closes it.
int connectToLoopback(int port);

} // namespace lumora_testing
