/*
 * Reopens a label's data sources in one of two ways. The first shares one connection and records
 * each source's connected flag. The second gives each source a connection of its own and reports
 * why the first one fails, without changing the document. Both walk the sources in order, skip
 * kinds outside TextFile to Custom, and stop at the first failure. The refresh command runs the
 * shared pass on the main window's connection and picks its message by comparing the returned
 * status with the translated unconnected text.
 */
#include "data/reconnect.h"

#include "core/program.h"
#include "core/records.h"
#include "data/connection_texts.h"
#include "data/data_texts.h"
#include "data/edb_file.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "platform/prompts.h"

namespace pelvanto {

std::string reconnectAllDataSources(const std::string& labelFolder, std::vector<DataSourceObject>& sources,
                                    SourceConnection& connection) {
    const std::string notConnected = dataText(7, 70, "LabTriPubTriInfo17", "未连接");
    const std::string connectedText = dataText(7, 70, "LabTriPubTriInfo18", "已连接");
    // Stays the unconnected text when no source lies in the kind range, so a list holding only
    // skipped kinds reports unconnected.
    std::string status = notConnected;
    connection.startRun();
    const std::size_t count = sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        DataSourceObject& s = sources[i];
        // Kinds below TextFile or above Custom are neither opened nor have their flag changed.
        if (s.kind < DataSourceKind::TextFile || s.kind > DataSourceKind::Custom) continue;
        if (openDataSource(connection, labelFolder, s)) {
            s.connected = true;
            status = connectedText;
            continue;
        }
        // The sources after a failure were not opened: they are not connected
        // either, whatever the label file stored.
        for (std::size_t j = i; j < count; ++j)
            if (sources[j].kind >= DataSourceKind::TextFile && sources[j].kind <= DataSourceKind::Custom)
                sources[j].connected = false;
        // One failure outweighs earlier successes: if sources 1 and 2 open and 3 fails, 1 and 2
        // keep their flag set, yet the result is unconnected.
        status = notConnected;
        break;
    }
    return status;
}

namespace {

// True for the kinds whose tableName holds a query that the connection's guard must admit;
// TextFile and Edb are not among them.
bool storesQuery(int kind) {
    switch (kind) {
        case DataSourceKind::MySql:
        case DataSourceKind::Excel:
        case DataSourceKind::DBase:
        case DataSourceKind::Access:
        case DataSourceKind::Db2:
        case DataSourceKind::Oracle:
        case DataSourceKind::SqlServer:
        case DataSourceKind::Custom:
            return true;
        default:
            return false;
    }
}

// Why one source does not connect; empty when it does.
std::string connectFailure(const std::string& labelFolder, const DataSourceObject& s) {
    const bool isFileKind = s.kind == DataSourceKind::TextFile || s.kind == DataSourceKind::Excel ||
                            s.kind == DataSourceKind::DBase || s.kind == DataSourceKind::Access ||
                            s.kind == DataSourceKind::Edb;
    // A missing file is reported before anything is opened, and only by its file name.
    if (isFileKind && resolveSourceFile(labelFolder, s.server).empty())
        return "the file \"" + fileNameOfPath(s.server) + "\" is not found";
    // A text file is not opened as a data source here; only the checks of opening it for reading
    // (regular file, outside the system trees, within the size cap) are run.
    if (s.kind == DataSourceKind::TextFile)
        return textSourceRefusal(resolveSourceFile(labelFolder, s.server));
    // A fresh connection for each source, so the check leaves the caller's connection untouched.
    SourceConnection own;
    if (!openDataSource(own, labelFolder, s)) {
        // Without SQLCipher no EDB file opens: the loader's words say why.
        if (s.kind == DataSourceKind::Edb && edbLibraryFailure().empty())
            return "the EDB file cannot be opened (wrong password or not an EDB file)";
        return own.lastError().empty() ? "the data source could not be connected" : own.lastError();
    }
    return sourceQueryRefusal(own, s);
}

}  // namespace

std::string sourceQueryRefusal(SourceConnection& opened, const DataSourceObject& source) {
    if (storesQuery(source.kind) && !opened.admitQuery(source.tableName)) return opened.lastError();
    return {};
}

std::string connectAllDataSources(const std::string& labelFolder,
                                  const std::vector<DataSourceObject>& sources) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const DataSourceObject& s = sources[i];
        if (s.kind < DataSourceKind::TextFile || s.kind > DataSourceKind::Custom) continue;
        // The number is the source's position in the whole list, skipped kinds included, so a
        // failing third entry reads "data source 3" even when the first entry was skipped.
        if (std::string why = connectFailure(labelFolder, s); !why.empty())
            return "data source " + std::to_string(i + 1) + ": " + why;
    }
    return {};
}

void cmdRefreshDataSources(SourceConnection& mainWindowConnection) {
    LabelDocument& doc = program().currentDocument;
    // With no sources there is nothing to reconnect, and the refresh still counts as done.
    if (doc.dataSources.empty()) {
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo21", "刷新完毕！"),
                             MsgStyle::Ok | MsgStyle::IconInformation);
        return;
    }
    const std::string folder = labelFileFolder(doc.info.filePath);
    const std::string status = reconnectAllDataSources(folder, doc.dataSources, mainWindowConnection);
    // The status is compared as text, so this must use the same key and default as
    // reconnectAllDataSources for the two to match.
    if (status == dataText(7, 70, "LabTriPubTriInfo17", "未连接"))
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo22", "当前设计标签具有未连接数据源！"),
                             MsgStyle::Ok | MsgStyle::IconWarning);
    else
        prompts().messageBox(dataText(8, 82, "MaConMoManConWinPubInfo21", "刷新完毕！"),
                             MsgStyle::Ok | MsgStyle::IconInformation);
}

}  // namespace pelvanto
