#pragma once
// Tables and lookups of the pzn encoder family.

#include "barcode/other_encoders.h"
