#pragma once
// Tables and lookups of the four_state encoder family.

#include "barcode/other_encoders.h"
