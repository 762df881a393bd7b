/*
 * Holds a fixed table of forty rows, one for each symbology code from 0 to 39, and returns the row
 * for a code. Each row's code equals its position in the array, so a lookup is a bounds check
 * followed by direct indexing, with no search. The columns follow the field order of
 * `SymbologyControlRow`.
 */
#include "properties/symbology_controls.h"

#include <array>

namespace pelvanto {
namespace {

// `Y` and `N` keep the boolean columns of the table narrow. Each row lists its twelve values in
// the struct's field order.
constexpr bool Y = true, N = false;
using Row = SymbologyControlRow;

// code, digits, upper, max, sample, S, D, R, N, Q, Z, serial style kept
constexpr std::array<Row, 40> kRows = {{
    {0, Y, N, 8, "12345678", N, N, N, Y, N, N, N},
    {1, Y, N, 8, "12345678", N, N, N, Y, N, N, N},
    {2, N, Y, 0, "A12345678B", N, Y, Y, N, N, N, Y},
    {3, N, Y, 0, "CODE 39", Y, Y, Y, N, N, N, Y},
    {4, N, N, 0, "EX CODE 39", Y, Y, Y, Y, N, N, Y},
    {5, N, Y, 0, "CODE 93", Y, N, N, Y, N, N, Y},
    {6, N, N, 0, "EX CODE 93", Y, N, N, Y, N, N, Y},
    {7, N, Y, 0, "CODE 128 A", N, Y, N, Y, N, N, Y},
    {8, N, N, 0, "CODE 128 B", N, Y, N, Y, N, N, Y},
    {9, Y, N, 0, "12345678", N, Y, N, Y, N, N, N},
    {10, Y, N, 0, "1234567", N, Y, N, Y, N, N, N},
    {11, Y, N, 11, "12345", N, N, N, Y, N, N, N},
    {12, Y, N, 12, "692034571862", N, Y, N, N, Y, Y, N},
    {13, Y, N, 7, "6901234", N, Y, N, N, Y, Y, N},
    {14, N, Y, 0, "123456", N, Y, N, Y, N, N, Y},
    {15, N, N, 0, "123456", N, Y, N, Y, N, N, Y},
    {16, Y, N, 0, "123456", N, Y, N, Y, N, N, N},
    {17, Y, N, 0, "12345", N, Y, Y, Y, N, N, N},
    {18, Y, N, 0, "12345", N, Y, Y, Y, N, N, N},
    {19, N, N, 0, "1234567890", N, Y, Y, Y, N, N, N},
    {20, N, Y, 0, "ABC123KIX", N, N, N, Y, N, N, Y},
    {21, Y, N, 0, "1234567890123", N, Y, Y, Y, N, N, N},
    {22, Y, N, 8, "12345678", N, N, N, Y, N, N, N},
    {23, Y, N, 8, "12345678", N, N, N, Y, N, N, N},
    {24, Y, N, 20, "2100000144000000918388", N, N, N, Y, N, N, N},
    {25, Y, N, 6, "123456", N, Y, Y, Y, N, N, N},
    {26, Y, N, 17, "00718908562723189", N, Y, N, Y, N, N, N},
    {27, N, Y, 0, "ABC123RM", N, Y, N, Y, N, N, Y},
    {28, Y, N, 9, "020711721", N, Y, Y, Y, N, N, N},
    {29, Y, N, 13, "1540014128876", N, Y, Y, Y, N, N, N},
    {30, Y, N, 11, "00123456789", N, Y, N, N, N, Y, N},
    {31, Y, N, 6, "123456", N, Y, N, N, N, Y, N},
    {32, Y, N, 7, "012345", N, N, Y, Y, N, N, N},
    {33, Y, N, 7, "012345", N, N, Y, Y, N, N, N},
    {34, Y, N, 2, "12", N, N, Y, Y, N, N, N},
    {35, Y, N, 5, "12345", N, N, Y, Y, N, N, N},
    {36, Y, N, 13, "1061414100041", N, Y, N, Y, N, N, N},
    {37, Y, N, 18, "993413796700168509", N, Y, N, Y, N, N, N},
    {38, N, Y, 0, "529508", N, Y, N, Y, N, N, Y},
    {39, Y, N, 13, "5020140235635", N, N, N, Y, N, N, N},
}};

}  // namespace

std::optional<SymbologyControlRow> symbologyControlRow(int32_t code) {
    // Negative codes and codes of 40 or more give no row. For example, code 12 returns the row
    // with the 12-digit limit and sample "692034571862", while code 40 returns `nullopt`.
    if (code < 0 || code >= static_cast<int32_t>(kRows.size())) return std::nullopt;
    // The row is returned by value. Its `sample` pointer refers to a string literal with static
    // storage, so it stays valid after the call.
    return kRows[code];
}

}  // namespace pelvanto
