#pragma once
// Which characters of a barcode's data its symbology can put in bars. The
// encoders draw whatever reaches them and leave out what they have no
// pattern for, so a value from a data source or the command line with other
// characters would print as other data; a print run asks this first.
#include <string>

namespace pelvanto {

struct BarcodeObject;

// The characters of the barcode's data (its data-format rule applied) that
// its symbology cannot encode, each once, in the order they first appear,
// as UTF-8 (a byte of no valid character as "\xNN"). Empty when every
// character can be encoded. What a symbology takes off on purpose is not
// counted: the start and stop characters of Codabar at the ends of its data,
// and the prefix and suffix a data-format rule leaves out.
std::string unencodableCharacters(const BarcodeObject& barcode);

// The characters as a message names them: each in quotes, control
// characters and bytes of no valid character as U+XXXX or \xNN.
std::string describeCharacters(const std::string& characters);

}  // namespace pelvanto
