#pragma once
// Tables and lookups of the msi_plessey encoder family.

#include "barcode/other_encoders.h"
