#pragma once
// Whether a language pack can be loaded without harm: loading maps the file,
// so a FIFO in its place would block the program and a file cut short would
// kill it at the first touch of a missing page.
#include <string>

namespace pelvanto::outside {

// Empty when `path` is a regular file that holds every part its ELF headers
// name (program segments and section table); else why not, in a few words.
std::string packFileRefusal(const std::string& path);

}  // namespace pelvanto::outside
