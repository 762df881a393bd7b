#include "outside/pvhelp.h"

#include <string>

#include "outside/program_folder.h"

namespace {
std::string lastName;
}

const char* 实时帮助文件名() {
    lastName = pelvanto::outside::programFolder() + "/help.hlp";
    return lastName.c_str();
}
