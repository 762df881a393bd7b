#pragma once
// The barcode data input aid "条码数据辅助输入": the user picks a symbology
// and types data under its input rules while the window shows the rule hint
// and the check character the data would get. It edits no object: the
// symbology and data come in through helperSymbologyArg and pickerTextArg
// and only OK writes them back; the caller validates what it gets.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

namespace pelvanto {

// What the check code box shows after the data or the check box changed:
// a fresh check character once the data is complete (no length limit, or
// exactly the limit in bytes), else the text it already shows.
struct CheckCodeInput {
    bool filling = false;
    bool ticked = false;
    int lengthLimit = 0;
    std::string data;
    std::string shown;
};
std::string inputAidCheckCode(int symbology, const CheckCodeInput& in);

std::unique_ptr<QDialog> makeBarcodeInputAidWindow();
// Shows the window modally over the program's two exchange variables; true
// when it was confirmed.
bool openBarcodeInputAidWindow();
// The input aid hook of the panel and the barcode window: hands `symbology`
// and `data` in and returns the data the window was confirmed with
// (`symbology` set to its symbology); none after Cancel or close, so that
// nothing changes.
std::optional<std::string> runBarcodeInputAid(int32_t& symbology, const std::string& data);

}  // namespace pelvanto
