/*
 * Holds one replaceable test in a function-local static and runs it afresh on every query, without
 * caching the answer.
 */
#include "Online/Connectivity.h"

#include <utility>

Connectivity::Probe& Connectivity::probe() {
    static Probe installed;
    return installed;
}

void Connectivity::setProbe(Probe probe) {
    Connectivity::probe() = std::move(probe);
}

bool Connectivity::isInternetConnection() {
    const Probe& installed = probe();
    return installed && installed();
}
