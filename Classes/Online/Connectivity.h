#pragma once

#include <functional>

// Whether the network can be reached now, as the host tells it. The game installs the
// host's test at start-up; until then nothing counts as reachable. Main thread only.
class Connectivity {
public:
    using Probe = std::function<bool()>;

    static void setProbe(Probe probe);
    static bool isInternetConnection();

private:
    static Probe& probe();
};
