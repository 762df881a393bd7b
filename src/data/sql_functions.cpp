#include "data/sql_functions.h"

#include <algorithm>
#include <array>

#include "platform/codepage.h"

namespace pelvanto {

namespace {

// Sorted, lower case: looked up by binary search.
constexpr std::array kSqliteBuiltins = {
    "->",
    "->>",
    "abs",
    "acos",
    "acosh",
    "asin",
    "asinh",
    "atan",
    "atan2",
    "atanh",
    "avg",
    "ceil",
    "ceiling",
    "changes",
    "char",
    "coalesce",
    "concat",
    "concat_ws",
    "cos",
    "cosh",
    "count",
    "cume_dist",
    "current_date",
    "current_time",
    "current_timestamp",
    "date",
    "datetime",
    "degrees",
    "dense_rank",
    "exp",
    "first_value",
    "floor",
    "format",
    "glob",
    "group_concat",
    "hex",
    "ifnull",
    "iif",
    "instr",
    "json",
    "json_array",
    "json_array_length",
    "json_each",
    "json_error_position",
    "json_extract",
    "json_group_array",
    "json_group_object",
    "json_insert",
    "json_object",
    "json_patch",
    "json_pretty",
    "json_quote",
    "json_remove",
    "json_replace",
    "json_set",
    "json_tree",
    "json_type",
    "json_valid",
    "julianday",
    "lag",
    "last_insert_rowid",
    "last_value",
    "lead",
    "length",
    "like",
    "likelihood",
    "likely",
    "ln",
    "log",
    "log10",
    "log2",
    "lower",
    "ltrim",
    "max",
    "min",
    "mod",
    "nth_value",
    "ntile",
    "nullif",
    "octet_length",
    "percent_rank",
    "pi",
    "pow",
    "power",
    "printf",
    "quote",
    "radians",
    "random",
    "randomblob",
    "rank",
    "replace",
    "round",
    "row_number",
    "rtrim",
    "sign",
    "sin",
    "sinh",
    "soundex",
    "sqlite_compileoption_get",
    "sqlite_compileoption_used",
    "sqlite_offset",
    "sqlite_source_id",
    "sqlite_version",
    "sqrt",
    "strftime",
    "string_agg",
    "substr",
    "substring",
    "sum",
    "tan",
    "tanh",
    "time",
    "timediff",
    "total",
    "total_changes",
    "trim",
    "trunc",
    "typeof",
    "unhex",
    "unicode",
    "unixepoch",
    "unlikely",
    "upper",
    "zeroblob",
};

constexpr std::array kRefusedServerFunctions = {
    // MySQL, MariaDB
    "load_file",
    "sys_exec",
    "sys_eval",
    // PostgreSQL
    "pg_read_file",
    "pg_read_binary_file",
    "pg_ls_dir",
    "pg_stat_file",
    "pg_ls_logdir",
    "pg_ls_waldir",
    "pg_ls_tmpdir",
    "pg_ls_archive_statusdir",
    "pg_file_write",
    "pg_file_rename",
    "pg_file_unlink",
    "pg_logdir_ls",
    "lo_import",
    "lo_export",
    "lo_put",
    "lo_create",
    "lo_from_bytea",
    "lo_unlink",
    "dblink",
    "dblink_exec",
    "dblink_connect",
    "set_config",
    "setval",
    "nextval",
    "query_to_xml",
    "query_to_xmlschema",
    "query_to_xml_and_xmlschema",
    "cursor_to_xml",
    "pg_terminate_backend",
    "pg_cancel_backend",
    "pg_reload_conf",
    "pg_rotate_logfile",
    "pg_promote",
    // SQLite's extensions and driver functions, for a source whose family is
    // not known (its engine holds it to the built-ins when it is SQLite)
    "load_extension",
    "readfile",
    "writefile",
    "edit",
    "fts3_tokenizer",
    "zipfile",
    "lsdir",
    "blob_import",
    "blob_export",
};

constexpr bool sortedList() {
    for (std::size_t i = 1; i < kSqliteBuiltins.size(); ++i)
        if (!(std::string_view(kSqliteBuiltins[i - 1]) < std::string_view(kSqliteBuiltins[i]))) return false;
    return true;
}
static_assert(sortedList(), "kSqliteBuiltins is looked up by binary search");

}  // namespace

bool isSqliteBuiltinFunction(std::string_view name) {
    const std::string n = asciiLower(name);
    return std::binary_search(kSqliteBuiltins.begin(), kSqliteBuiltins.end(), std::string_view(n),
                              [](std::string_view a, std::string_view b) { return a < b; });
}

bool isRefusedServerFunction(std::string_view name) {
    const std::string n = asciiLower(name);
    return std::find(kRefusedServerFunctions.begin(), kRefusedServerFunctions.end(), n) !=
           kRefusedServerFunctions.end();
}

}  // namespace pelvanto
