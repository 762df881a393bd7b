#pragma once
// Reconnecting a label's data sources: each data-source object is opened once
// more by its kind and its `connected` flag set to what the opening gave.
#include <string>
#include <vector>

namespace pelvanto {

struct DataSourceObject;
class SourceConnection;

// Returns the translated "已连接" when every source up to the end opened or
// was skipped (kinds 11, 12) and at least one opened, else "未连接". At the
// first source that fails, it and every later source of kinds 1 to 10 are
// marked unconnected. Forgets what the connection kept for the last run.
std::string reconnectAllDataSources(const std::string& labelFolder, std::vector<DataSourceObject>& sources,
                                    SourceConnection& connection);

// Connects every data source of kinds 1 to 10, each on a connection of its
// own, and checks the query each one stores; the document is not changed.
// Returns why the first that fails does ("data source 2: ..."), or the empty
// text when all connect. The reason never holds a password or a connection
// text. A run from the command line stops on a non-empty answer.
std::string connectAllDataSources(const std::string& labelFolder,
                                  const std::vector<DataSourceObject>& sources);

// Why the guard refuses the query that `source` stores (the kinds that keep
// one), run on `opened`, the source's open connection; empty when it may run.
std::string sourceQueryRefusal(SourceConnection& opened, const DataSourceObject& source);

// The menu command "刷新数据库连接" on the current document, with the main
// window's connection; reports through the prompts service.
void cmdRefreshDataSources(SourceConnection& mainWindowConnection);

}  // namespace pelvanto
