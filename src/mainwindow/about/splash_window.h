#pragma once
// The start window "SplashWindow": a frameless picture of the product (the
// program's icon, its name and the translated product line) with the version
// the program was built as; it has no caption and no controls.
#include <QWidget>
#include <memory>

namespace pelvanto {

// The product line under the name: the translated product text without the
// leading product name ("条码标签设计打印系统").
std::string splashProductLine();

// The version label's text: "V" and the version ("V1.0").
std::string splashVersionText();

std::unique_ptr<QWidget> makeSplashWindow();

}  // namespace pelvanto
