#pragma once
// Tables and lookups of the codabar encoder family.

#include "barcode/other_encoders.h"
