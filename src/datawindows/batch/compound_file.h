#pragma once
// A compound document (OLE2 structured storage, version 3) holding one stream.
#include <string>

namespace pelvanto {

// The bytes of a compound document whose root holds the stream `name` with
// `content`. Streams shorter than 4096 bytes are padded with zeros to that
// size, so the stream always lives in regular sectors.
std::string compoundFileWithStream(const std::u16string& name, std::string content);

}  // namespace pelvanto
