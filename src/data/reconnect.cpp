#include "data/reconnect.h"

#include "core/program.h"
#include "core/records.h"
#include "data/connection_texts.h"
#include "data/data_texts.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "platform/prompts.h"

namespace pelvanto {

std::string reconnectAllDataSources(const std::string& labelFolder, std::vector<DataSourceObject>& sources,
                                    SourceConnection& connection) {
    const std::string notConnected = dataText(7, 70, "LabTriPubTriInfo17", "未连接");
    const std::string connectedText = dataText(7, 70, "LabTriPubTriInfo18", "已连接");
    std::string status = notConnected;
    connection.startRun();
    const std::size_t count = sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        DataSourceObject& s = sources[i];
        if (s.kind < kSourceTextFile || s.kind > kSourceCustom) continue;
        if (openDataSource(connection, labelFolder, s)) {
            s.connected = true;
            status = connectedText;
            continue;
        }
        // The sources after a failure were not opened: they are not connected
        // either, whatever the label file stored.
        for (std::size_t j = i; j < count; ++j)
            if (sources[j].kind >= kSourceTextFile && sources[j].kind <= kSourceCustom) sources[j].connected = false;
        status = notConnected;
        break;
    }
    return status;
}

void cmdRefreshDataSources(SourceConnection& mainWindowConnection) {
    LabelDocument& doc = program().currentDocument;
    if (doc.dataSources.empty()) {
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo21", "刷新完毕！"),
                             MsgStyle::Ok | MsgStyle::IconInformation);
        return;
    }
    const std::string folder = labelFileFolder(doc.info.filePath);
    const std::string status = reconnectAllDataSources(folder, doc.dataSources, mainWindowConnection);
    if (status == dataText(7, 70, "LabTriPubTriInfo17", "未连接"))
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo22", "当前设计标签具有未连接数据源！"),
                             MsgStyle::Ok | MsgStyle::IconWarning);
    else
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo21", "刷新完毕！"),
                             MsgStyle::Ok | MsgStyle::IconInformation);
}

}  // namespace pelvanto
