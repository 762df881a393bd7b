/*
 * Reads the label file a page header names, and when that fails builds a two-part failure: an
 * English reason for standard error and a translated message for the user. The file's type is
 * checked by typedFileProblem before readLabelFile runs, and the switch picks the reason from that
 * check.
 */
#include "print/header_label_file.h"

#include "core/records.h"
#include "core/translation.h"
#include "files/label_file_reader.h"
#include "platform/typed_file.h"

namespace pelvanto {

std::optional<SourceCheckFailure> readHeaderLabelFile(const std::string& path, LabelDocument& document) {
    // A missing file, a FIFO or a device is told apart before anything is
    // read: the reader never waits on one.
    const TypedFileProblem problem = typedFileProblem(path);
    // Only a file that passed the type check reaches readLabelFile, so a None problem that still
    // falls through means the reader refused the content itself.
    if (problem == TypedFileProblem::None && readLabelFile(path, document)) return std::nullopt;
    std::string reason;
    std::string why;
    switch (problem) {
        case TypedFileProblem::CannotOpen:
            reason = "it does not exist or cannot be opened";
            why = translateText(7, 70, "LabTriPubTriHeadLabel1", "该标签文件不存在或无法打开。");
            break;
        case TypedFileProblem::NotRegularFile:
        case TypedFileProblem::TooLarge:
            // A non-regular file and an oversized one share the user message from
            // typedFileRefusal; only the English reason differs.
            reason = problem == TypedFileProblem::NotRegularFile ? "it is not a regular file"
                                                                 : "it is larger than a label file may be";
            why = typedFileRefusal(path);
            break;
        case TypedFileProblem::None:
            reason = "it is not a label file, is damaged, or its password was not given";
            why = translateText(7, 70, "LabTriPubTriHeadLabel2",
                                "该文件不是标签文件、已损坏，或没有输入其密码。");
            break;
    }
    return SourceCheckFailure{"the page header label \"" + path + "\" cannot be read: " + reason,
                              translateText(7, 70, "LabTriPubTriInfo99", "页眉标签: ") + path + "\r\n" + why};
}

}  // namespace pelvanto
