#pragma once
// Tables and lookups of the code39 encoder family.

#include "barcode/other_encoders.h"
