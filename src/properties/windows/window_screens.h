#pragma once
// Pictures of every property window and each of its tab pages for
// scripts/screens, each window filled from a sample object of its kind.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct PropertyWindowShot {
    std::string name;  // "LinePropertiesWindow-page2"
    std::function<QImage()> take;
};

// Each take resets the program state before and after.
std::vector<PropertyWindowShot> propertyWindowShots();

}  // namespace pelvanto
