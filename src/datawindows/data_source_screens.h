#pragma once
// Pictures of the data windows (the data-source window once per kind page),
// for the screens registry of the program (scripts/screens).
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct DataWindowScreen {
    std::string name;
    std::function<QImage()> take;
};
std::vector<DataWindowScreen> dataWindowScreens();

}  // namespace pelvanto
