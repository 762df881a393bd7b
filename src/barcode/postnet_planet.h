#pragma once
// Tables and lookups of the postnet_planet encoder family.

#include "barcode/other_encoders.h"
