#pragma once
// Whether an object's content is read from a data source: its content kind is
// the data-source kind and it names a data source (numbered from 1). Callers
// add what else they need (a chosen field, a connected source).
#include "core/records.h"

namespace pelvanto {

inline bool isBoundToDataSource(const BarcodeObject& o) {
    return o.dataType == BarcodeDataType::DataSource && o.dataSourceNumber >= 1;
}
inline bool isBoundToDataSource(const TextObject& o) {
    return o.contentType == TextContentType::DataSource && o.dataSourceNumber >= 1;
}
inline bool isBoundToDataSource(const ParagraphObject& o) {
    return o.contentType == ParagraphContentType::DataSource && o.dataSourceNumber >= 1;
}
inline bool isBoundToDataSource(const PictureObject& o) {
    return o.pictureDataType == PictureDataType::Database && o.dataSourceNumber >= 1;
}

}  // namespace pelvanto
