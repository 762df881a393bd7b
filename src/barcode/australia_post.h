#pragma once
// Tables and lookups of the australia_post encoder family.

#include "barcode/other_encoders.h"
