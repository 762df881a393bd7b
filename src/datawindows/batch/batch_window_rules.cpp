/*
 * Builds the texts the batch data window shows and decides when it shows a check character. Each
 * text is looked up with translateText under a key, with the built-in Chinese text as the
 * fallback. The information text puts a symbology's character-set hint before the steps. Header
 * texts come from one translation section for the window's own reset and another for imports.
 */
#include "datawindows/batch/batch_window_rules.h"

#include <array>

#include "barcode/check_service.h"
#include "barcode/input_rules.h"
#include "core/translation.h"
#include "platform/codepage.h"

namespace pelvanto {

namespace {

std::string batchText(const std::string& key, const std::string& fallback) {
    return translateText(7, 77, key, fallback);
}

}  // namespace

std::string batchStepsText() {
    // The nine lines are looked up under keys with suffixes 6 to 14 (i + 6), so the first line's
    // key is "LabTriLabPibiWinPubInfo6".
    static constexpr std::array<const char*, 9> kSteps = {
        "操作步骤:",
        "1.选择要生成的标签可变数据类型;",
        "2.输入起始数据，注意:条形码的数据校验码是自动生成的;",
        "3.输入要生成的数据[生成数量]，单击[生成]按钮，默认为10;",
        "注释:",
        "1.[数量]列代表导出后复制当前行记录的数量,可以对其进行修改，默认为1;",
        "2.[导出]按钮可以将表格数据导出为文本、Excel、Access文件;",
        "3.[导入]按钮可以将文本、Excel、Access文件导入到表格进行编辑;",
        "4.[打开]和[保存]按钮是对编制数据(*.vdb)进行编辑、保存。",
    };
    std::string text;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += batchText("LabTriLabPibiWinPubInfo" + std::to_string(i + 6), kSteps[i]);
    }
    return text;
}

std::string batchInformationText(int position) {
    const std::string hint =
        position >= kBatchFirstSymbology ? describeSymbologyCharset(batchSymbologyCode(position)) : "";
    return hint.empty() ? batchStepsText() : hint + "\r\n" + batchStepsText();
}

std::optional<std::string> batchCheckCharacter(int position, const std::string& start, bool enabled,
                                               int maxLength) {
    if (start.empty() || !enabled) return std::nullopt;
    // The length is compared in converted bytes rather than UTF-8 bytes; a maxLength of zero or
    // less sets no limit.
    if (maxLength > 0 && utf8ToGb18030(start).size() != static_cast<std::size_t>(maxLength))
        return std::nullopt;
    return computeCheckCharacter(batchSymbologyCode(position), start);
}

BatchHeaderTexts batchWindowHeaderTexts() {
    return {batchText("LabTriLabPibiWinPubInfo20", "启用"), batchText("LabTriLabPibiWinPubInfo21", "数量"),
            batchText("LabTriLabPibiWinPubInfo17", "字段")};
}

// Same three headers as the window's, but looked up in the import section's keys.
BatchHeaderTexts batchImportHeaderTexts() {
    return {translateText(6, 60, "DataSouFuzInfoBox43", "启用"),
            translateText(6, 60, "DataSouFuzInfoBox44", "数量"),
            translateText(6, 60, "DataSouFuzInfoBox2", "字段")};
}

}  // namespace pelvanto
