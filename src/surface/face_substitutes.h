#pragma once
// The faces the program draws for the Windows faces labels name. A label
// keeps the name it stores ("宋体", "SimHei", "Arial"); when that face is not
// installed, drawing and printing use the face given here, which the program
// installs (Noto CJK). Latin faces such as Arial, Times New Roman and Courier
// New need no entry: fontconfig's metric aliases give Liberation Sans, Serif
// and Mono for them.
#include <string>
#include <utility>
#include <vector>

namespace pelvanto {

struct FaceSubstitute {
    std::string windowsFace;  // as labels store it
    std::string drawnFace;    // the installed face drawn in its place
};

// Every Windows face with its substitute: the Simplified Chinese song and
// kai faces to Noto Serif CJK SC, the hei faces to Noto Sans CJK SC, the
// Traditional ming and kai faces to Noto Serif CJK TC, the Traditional hei
// faces to Noto Sans CJK TC; Chinese and English names alike.
const std::vector<FaceSubstitute>& windowsFaceSubstitutes();

// The face drawn for a stored face name: its substitute, or the name itself.
std::string drawnFaceOf(const std::string& storedFace);

// Installs the substitutes as Qt font substitutions, so that every QFont of
// such a name (on boards, printer pages, PDF files and in the windows) finds
// the substitute when the face itself is not installed. Runs once; later
// calls do nothing. The drawing surface calls it before its first font.
void installFaceSubstitutes();

}  // namespace pelvanto
