#pragma once
// Numbers of a PDF content stream written as Qt's PDF engine writes them,
// byte for byte, so a page drawn partly by our own code and partly by Qt's
// reads as one Qt wrote: a real with up to nine significant fraction digits
// (cut, not rounded; all of them once there is a fraction), an integer in
// plain decimal, each followed by one space. Qt's writing of a real beyond
// 4294967295 in size or not finite depends on its version: the real writer
// takes only plain ones (isPlainPdfReal), the caller leaves the others to
// Qt. The writers return the end of what they wrote.
#include <cmath>

namespace pelvanto {

// The most a number takes: a sign, ten integer digits, the point, nine
// fraction digits and the space.
constexpr int kPdfNumberMaxLength = 22;

inline bool isPlainPdfReal(double value) { return std::abs(value) <= 4294967295.0; }

// `value` is plain.
char* writePdfReal(char* out, double value);
char* writePdfInteger(char* out, int value);

}  // namespace pelvanto
