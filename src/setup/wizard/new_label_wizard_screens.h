#pragma once
// Pictures of the new-label wizard, every page of its tabs and every inner
// page of a new label, for the screens registry of the program
// (scripts/screens).
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct NewLabelWizardScreen {
    std::string name;
    std::function<QImage()> take;
};
std::vector<NewLabelWizardScreen> newLabelWizardScreens();

}  // namespace pelvanto
