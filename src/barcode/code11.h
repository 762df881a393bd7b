#pragma once
// Tables and lookups of the code11 encoder family.

#include "barcode/other_encoders.h"
