#pragma once
// The page "常规" that the outlined-shape windows share: name and
// description, and the group "尺寸与边距" with width and height on the left
// and left and top on the right, each followed by "毫米".
#include <array>
#include <vector>

#include "properties/windows/window_fields.h"

namespace pelvanto {

struct GeneralLayout {
    std::string page;   // the tab page the controls sit on
    std::string group;  // "<prefix>分组框1"
    GeneralNames boxes;
    GeneralNames labels;
    std::array<std::string, 4> unitLabels;  // after width, left, height, top
};

std::vector<ControlDefinition> generalPageControls(const GeneralLayout& layout);

}  // namespace pelvanto
