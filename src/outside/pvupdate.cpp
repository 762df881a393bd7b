/*
 * Exports the update check; it returns 0 and changes nothing.
 */
#include "outside/pvupdate.h"

int32_t AutoCheUpdate() { return 0; }
