#pragma once
// A BIFF8 workbook (the binary Excel 97-2003 format) of one sheet of text cells.
#include <string>
#include <vector>

namespace pelvanto {

// Rows of UTF-8 texts; the first row is written as row 1 of the sheet.
using SheetRows = std::vector<std::vector<std::string>>;

inline constexpr std::size_t kBiff8MaxRows = 65536;
inline constexpr std::size_t kBiff8MaxColumns = 256;

// The bytes of an .xls file; empty when the rows or columns exceed a sheet.
// The sheet name is cut to 31 characters; texts to 32767.
std::string biff8Workbook(const std::string& sheetName, const SheetRows& rows);

}  // namespace pelvanto
