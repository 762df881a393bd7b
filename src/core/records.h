#pragma once
// Every record of the label document model in one include.
#include "core/byte_block.h"
#include "core/document_records.h"
#include "core/object_records.h"
#include "core/object_types.h"
#include "core/program_settings.h"
