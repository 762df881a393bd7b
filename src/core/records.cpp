#include "core/records.h"

#include <concepts>

namespace pelvanto {

// The records must stay plain comparable values: the undo history and the
// tests compare whole documents.
static_assert(std::equality_comparable<LabelDocument>);
static_assert(std::copyable<LabelDocument>);
static_assert(kHasPoints<CurveObject> && kHasPoints<DiamondObject> && kHasPoints<PolygonObject>);
static_assert(!kHasPoints<BarcodeObject> && !kHasPoints<GuideLine>);
static_assert(objectKindIndex(ObjectType::Barcode) == 0 && objectKindIndex(ObjectType::Rfid) == 12);
static_assert(objectKindCode(12) == ObjectType::Rfid);
static_assert(isObjectKindCode(ObjectType::Text) && !isObjectKindCode(ObjectType::LabelPage) &&
              !isObjectKindCode(ObjectType::GuideLine) && !isObjectKindCode(10010001));

}  // namespace pelvanto
