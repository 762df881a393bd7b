#pragma once
// The updater "pvupdate". No update service is reachable from this system, so
// the check always finds that no newer version is known and changes nothing.
#include <cstdint>

// Returns 0: no newer version is known.
extern "C" __attribute__((visibility("default"))) int32_t AutoCheUpdate();
