#pragma once
// Tables and lookups of the code93 encoder family.

#include "barcode/other_encoders.h"
