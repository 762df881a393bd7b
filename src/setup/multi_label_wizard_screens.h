#pragma once
// Pictures of the multi-label wizard's three steps with labels of three sizes
// listed, for the screens registry of the program (scripts/screens).
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct MultiLabelWizardScreen {
    std::string name;
    std::function<QImage()> take;
};
std::vector<MultiLabelWizardScreen> multiLabelWizardScreens();

}  // namespace pelvanto
