/*
 * Explains why a data-source file is not read. sourceFileRefusal gives an empty reason only for a
 * regular file. sourceFileReason asks fileAtPath again and words the reason for what it finds
 * there.
 */
#include "data/source_files.h"

#include "core/translation.h"
#include "data/data_texts.h"
#include "platform/regular_file.h"

namespace pelvanto {

std::string sourceFileRefusal(const std::string& path, std::string_view shown) {
    if (fileAtPath(path) == FileAtPath::Regular) return {};
    return sourceFileReason(path, shown);
}

std::string sourceFileReason(const std::string& path, std::string_view shown) {
    const std::vector<std::string> name{std::string(shown)};
    // A path that reads as Regular here, after the caller found it not readable, is reported as
    // unreadable. Missing breaks out to the not-found reason below.
    switch (fileAtPath(path)) {
        case FileAtPath::NotRegular:
            return fillTextMarks(dataText(7, 70, "LabTriPubTriFile1",
                                          "“%1”不是普通文件：文件夹、FIFO 或设备不作为数据源读取。"),
                                 name);
        case FileAtPath::Unreadable:
        case FileAtPath::Regular:
            return fillTextMarks(dataText(7, 70, "LabTriPubTriFile2", "无法读取文件“%1”。"), name);
        case FileAtPath::Missing:
            break;
    }
    return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse12", "找不到文件“%1”。"), name);
}

}  // namespace pelvanto
