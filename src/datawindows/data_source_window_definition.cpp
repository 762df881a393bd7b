/*
 * Builds, on first use, the fixed control table of the data-source window. The table holds a frame
 * and board with the object name, connection status and kind selector, then a tab control with one
 * page per source kind 1 to 12, then a lower half for tables, fields, record range, SQL query,
 * buttons and status bar. kPages gives each kind its name prefix, tab caption, group caption and
 * caption key, and helper functions append ControlDefinition records in which every control names
 * its parent. Page control names start with the kind's prefix, which sourcePagePrefix returns for
 * other code.
 */
#include "datawindows/data_source_window_definition.h"

#include <array>

namespace pelvanto {

namespace {

// One row per source kind: the prefix that starts every page control's name, the tab caption, and
// the caption and caption key of the page's group box.
struct PageInfo {
    const char* prefix;
    const char* tab;
    const char* groupBox;
    const char* groupKey;
};

// Kinds 1 to 12 in order.
constexpr std::array<PageInfo, 12> kPages = {{
    {"数据源_文本文件", "TXT", "连接文本文件(*.txt)", "DataSouTxtFileWinFnzTitle1"},
    {"数据源_MySQL", "MYSQL", "连接 MySQL 数据库", "DataSouFuzInfoBox81"},
    {"数据源_Excel", "EXCEL", "选择Excel文件", "DataSouFuzInfoBox62"},
    {"数据源_DBF", "DBF", "选择数据库(*.dbf)文件", "DataSouFuzInfoBox70"},
    {"数据源_Access", "ACCESS", "选择Access数据库文件", "DataSouFuzInfoBox73"},
    {"数据源_Edb", "EDB", "选择数据库(*.edb)文件", "DataSouFuzInfoBox75"},
    {"数据源_DB2", "DB2", "连接 DB2 数据库", "DataSouFuzInfoBox87"},
    {"数据源_Oracle", "ORACLE", "连接 Oracle 数据库", "DataSouFuzInfoBox85"},
    {"数据源_SQLServer", "MSSQL", "连接 SQL Server 数据库", "DataSouFuzInfoBox83"},
    {"数据源_自定义", "自定义", "连接自定义数据库(ADO/ODBC数据源连接)", "DataSouFuzInfoBox92"},
    {"数据源_Sqlite", "SQLITE", "连接 Sqlite 数据库", "DataSouFuzOwnInfoBox1"},
    {"数据源_PostgreSQL", "POSTGRESQL", "连接 PostgreSQL 数据库", "DataSouFuzOwnInfoBox2"},
}};

using C = ControlDefinition;
using K = ControlKind;

// x, y, w and h are the position and size inside the control named by `parent`, key becomes
// captionKey, and properties carries name/value pairs such as repeated "item" entries, "password"
// or "input".
C control(K kind, std::string name, std::string parent, int x, int y, int w, int h, std::string key = {},
          std::string caption = {}, ControlProperties properties = {}) {
    C c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.captionKey = std::move(key);
    c.caption = std::move(caption);
    c.properties = std::move(properties);
    return c;
}

// Kind 1's page inside group g: a file-name edit and choose-file button on the first row, then a
// layout combo with six items starting at index 0, two edit-and-read-button pairs placed at the
// same spot, and a hint label.
void addTextPage(std::vector<C>& cs, const std::string& g) {
    const std::string p = "数据源_文本文件";
    cs.push_back(control(K::Label, p + "标签1", g, 8, 19, 86, 20, "DataSouFuzInfoBox52", "请选择文件名:"));
    cs.push_back(control(K::Edit, p + "编辑框1", g, 99, 19, 356, 20));
    cs.push_back(control(K::PictureButton, p + "按钮1", g, 463, 19, 88, 20, "DataSouPubInfoWinBtTitle1",
                         "选择文件(S)"));
    // Unlike the other page controls, this combo's name carries no kind prefix; like the kind 1
    // group box it gets captionModule 6 and captionWindow 61.
    C layouts = control(K::ComboBox, "组合框1", g, 99, 44, 168, 20, "", "",
                        {{"item", "0.一行一个数据记录"},
                         {"item", "1.以空格分隔"},
                         {"item", "2.以斜杠“/”分隔"},
                         {"item", "3.以逗号分隔"},
                         {"item", "4.其他分隔符"},
                         {"item", "5.特殊分段"},
                         {"itemKey", "DataSouTxtFileWinOnSelTitle"},
                         {"index", "0"}});
    layouts.captionModule = 6;
    layouts.captionWindow = 61;
    cs.push_back(layouts);
    cs.push_back(control(K::Edit, p + "编辑框2", g, 271, 44, 56, 20));
    cs.push_back(
        control(K::PictureButton, p + "按钮5", g, 329, 44, 56, 20, "DataSouPubInfoWinBtTitle2", "读入(R)"));
    cs.push_back(control(K::Edit, p + "编辑框5", g, 271, 44, 56, 20));
    cs.push_back(
        control(K::PictureButton, p + "按钮6", g, 329, 44, 56, 20, "DataSouPubInfoWinBtTitle2", "读入(R)"));
    cs.push_back(
        control(K::Label, p + "标签5", g, 389, 44, 126, 18, "DataSouFuzInfoBox56", "(逗号分隔,如:1,2,3,4)"));
}

// Kinds 3 to 6, indexing kPages by kind - 1. Kind 3 gets only a path edit and choose-file button.
// Kind 5 adds a file label, a password edit and a connect button. Kinds 4 and 6 use the last
// layout, with the password label and edit further right on the second row.
void addFilePage(std::vector<C>& cs, int kind, const std::string& g) {
    const std::string p = kPages[kind - 1].prefix;
    if (kind == 3) {
        cs.push_back(control(K::Edit, p + "编辑框1", g, 32, 30, 410, 20));
        cs.push_back(control(K::PictureButton, p + "按钮1", g, 449, 30, 88, 20, "DataSouPubInfoWinBtTitle1",
                             "选择文件(S)"));
        return;
    }
    if (kind == 5) {
        cs.push_back(control(K::Label, p + "标签1", g, 22, 19, 50, 20, "DataSouFuzInfoBox72", "文件:"));
        cs.push_back(control(K::Edit, p + "编辑框1", g, 79, 19, 370, 20));
        cs.push_back(control(K::PictureButton, p + "按钮1", g, 462, 19, 88, 20, "DataSouPubInfoWinBtTitle1",
                             "选择文件(S)"));
        cs.push_back(control(K::Label, p + "标签2", g, 22, 44, 50, 20, "DataSouFuzInfoBox69", "密码:"));
        cs.push_back(control(K::Edit, p + "编辑框2", g, 79, 44, 100, 20, "", "", {{"password", "1"}}));
        cs.push_back(control(K::PictureButton, p + "按钮2", g, 462, 44, 88, 20, "DataSouPubInfoWinBtTitle7",
                             "连接(E)"));
        return;
    }
    cs.push_back(control(K::Edit, p + "编辑框1", g, 32, 19, 410, 20));
    cs.push_back(control(K::PictureButton, p + "按钮1", g, 462, 19, 82, 20, "DataSouPubInfoWinBtTitle1",
                         "选择文件(S)"));
    cs.push_back(control(K::Label, p + "标签2", g, 231, 44, 88, 20, "DataSouFuzInfoBox69", "密码:"));
    cs.push_back(control(K::Edit, p + "编辑框2", g, 326, 44, 116, 20, "", "", {{"password", "1"}}));
    cs.push_back(
        control(K::PictureButton, p + "按钮2", g, 462, 44, 82, 20, "DataSouPubInfoWinBtTitle7", "连接(E)"));
}

// Kinds 2, 7, 8, 9, 11 and 12: server address, database name and port on the first row, user name,
// password and connect button on the second. The numbers in the names skip (标签7, 编辑框5, 编辑框7), so
// lookups must use these exact names.
void addServerPage(std::vector<C>& cs, int kind, const std::string& g) {
    const std::string p = kPages[kind - 1].prefix;
    cs.push_back(control(K::Label, p + "标签1", g, 10, 19, 72, 20, "DataSouFuzInfoBox77", "服务器地址:"));
    cs.push_back(control(K::Edit, p + "编辑框1", g, 86, 19, 135, 20));
    cs.push_back(control(K::Label, p + "标签2", g, 223, 19, 72, 20, "DataSouFuzInfoBox78", "数据库名:"));
    cs.push_back(control(K::Edit, p + "编辑框2", g, 298, 19, 116, 20));
    cs.push_back(control(K::Label, p + "标签7", g, 416, 19, 55, 20, "DataSouFuzInfoBox80", "端口:"));
    cs.push_back(control(K::Edit, p + "编辑框5", g, 479, 19, 71, 20));
    cs.push_back(control(K::Label, p + "标签6", g, 10, 44, 72, 20, "DataSouFuzInfoBox79", "用户名:"));
    cs.push_back(control(K::Edit, p + "编辑框6", g, 86, 44, 135, 20));
    cs.push_back(control(K::Label, p + "标签8", g, 223, 44, 72, 20, "DataSouFuzInfoBox69", "密码:"));
    cs.push_back(control(K::Edit, p + "编辑框7", g, 298, 44, 90, 20, "", "", {{"password", "1"}}));
    cs.push_back(
        control(K::PictureButton, p + "按钮1", g, 400, 44, 98, 20, "DataSouPubInfoWinBtTitle7", "连接(E)"));
}

// Page N, named "选择夹1.page" + N, belongs to kind N and sits under the tab control 选择夹1. Each page
// is 565×80 and holds one 561×76 group box named prefix + "分组框1", which then receives the kind's
// controls.
void addPages(std::vector<C>& cs) {
    for (int kind = 1; kind <= 12; ++kind) {
        const PageInfo& info = kPages[kind - 1];
        const std::string page = std::string("选择夹1.page") + std::to_string(kind);
        // The kind names are product names, but for the custom source.
        cs.push_back(control(K::Page, page, "选择夹1", 0, 0, 565, 80,
                             kind == 10 ? "DataSouFuzOwnInfoBox3" : "", info.tab));
        const std::string g = std::string(info.prefix) + "分组框1";
        C group = control(K::GroupBox, g, page, 0, 0, 561, 76, info.groupKey, info.groupBox);
        if (kind == 1) {
            group.captionModule = 6;
            group.captionWindow = 61;
        }
        cs.push_back(group);
        if (kind == 1)
            addTextPage(cs, g);
        else if (kind >= 3 && kind <= 6)
            addFilePage(cs, kind, g);
        else if (kind == 10) {
            // Kind 10 takes its whole connection text in one multi-line memo instead of separate
            // server fields.
            cs.push_back(control(K::Memo, std::string(info.prefix) + "编辑框1", g, 13, 19, 429, 45));
            cs.push_back(control(K::PictureButton, std::string(info.prefix) + "按钮1", g, 452, 19, 98, 20,
                                 "DataSouPubInfoWinBtTitle7", "连接(E)"));
        } else
            addServerPage(cs, kind, g);
    }
}

// Controls shared by every kind, placed on the board 父画板 below the tab control, which spans y 146
// to 226. The two group boxes named with the MySQL prefix belong to the board, not to kind 2's
// page.
void addLowerHalf(std::vector<C>& cs) {
    const std::string b = "父画板";
    cs.push_back(control(K::GroupBox, "数据源_MySQL分组框2", b, 8, 225, 256, 116, "DataSouFuzInfoBox64",
                         "选择查询使用的表名"));
    cs.push_back(control(K::ListBox, "表名列表框", "数据源_MySQL分组框2", 10, 16, 235, 90, "", "",
                         {{"checkable", "1"}}));
    cs.push_back(control(K::GroupBox, "数据源_MySQL分组框3", b, 273, 225, 300, 116, "DataSouFuzInfoBox63",
                         "选择要使用的字段"));
    const std::string f = "数据源_MySQL分组框3";
    cs.push_back(control(K::ListBox, "字段列表框", f, 10, 16, 206, 90, "", "", {{"checkable", "1"}}));
    cs.push_back(
        control(K::PictureButton, "按钮5", f, 225, 16, 66, 20, "DataSouPubInfoWinBtTitle4", "全选(A)"));
    cs.push_back(
        control(K::PictureButton, "按钮6", f, 225, 43, 66, 20, "DataSouPubInfoWinBtTitle5", "取消(D)"));
    cs.push_back(
        control(K::PictureButton, "按钮7", f, 225, 73, 66, 20, "DataSouPubInfoWinBtTitle6", "反选(I)"));
    cs.push_back(
        control(K::GroupBox, "分组框4", b, 8, 343, 565, 83, "DataSouFuzInfoBox59", "使用的数据记录或条件"));
    const std::string r = "分组框4";
    cs.push_back(control(K::RadioButton, "单选框6", r, 10, 15, 100, 20, "DataSouFuzInfoBox57", "全部记录"));
    cs.push_back(control(K::RadioButton, "单选框7", r, 115, 15, 68, 20, "DataSouFuzInfoBox58", "数据从"));
    // 编辑框3, 编辑框4 and 编辑框1 accept only decimal input and start at "1".
    cs.push_back(control(K::Edit, "编辑框3", r, 187, 17, 30, 16, "", "1", {{"input", "decimal"}}));
    cs.push_back(control(K::Label, "标签5", r, 236, 17, 30, 16, "DataSouFuzInfoBox53", "到"));
    cs.push_back(control(K::Edit, "编辑框4", r, 267, 17, 30, 16, "", "1", {{"input", "decimal"}}));
    cs.push_back(control(K::Label, "标签3", r, 316, 17, 38, 16, "DataSouFuzInfoBox54", "记录"));
    cs.push_back(control(K::Label, "标签1", r, 357, 17, 40, 16, "DataSouJanInfoBox55", "间隔"));
    cs.push_back(control(K::Edit, "编辑框1", r, 400, 17, 22, 16, "", "1", {{"input", "decimal"}}));
    cs.push_back(control(K::Label, "标签4", r, 444, 15, 110, 20, "DataSouFuzInfoBox55", "共: 0 条记录"));
    cs.push_back(control(K::RadioButton, "单选框1", r, 10, 37, 76, 20, "DataSouFuzInfoBox61", "SQL语句:"));
    cs.push_back(control(K::Memo, "编辑框8", r, 90, 37, 404, 36));
    cs.push_back(control(K::PictureButton, "按钮2", r, 498, 37, 56, 20, "DataSouPubInfoWinBtTitle3", "执行"));
    cs.push_back(control(K::PictureButton, "按钮3", b, 483, 449, 80, 22, "DataSouPubInfoWinBto3", "确定(O)"));
    cs.push_back(control(K::PictureButton, "按钮4", b, 483, 479, 80, 22, "DataSouPubInfoWinBto4", "取消(C)"));
    cs.push_back(control(K::PictureButton, "按钮8", b, 483, 510, 80, 22, "DataSouPubInfoWinBto5", "帮助(H)"));
    // The four status parts, 50 + 200 + 170 + 160, add up to 580, the bar's width.
    cs.push_back(control(K::StatusBar, "状态条1", b, 0, 532, 580, 20, "", "",
                         {{"part", "50"}, {"part", "200"}, {"part", "170"}, {"part", "160"}}));
}

}  // namespace

// Kinds outside 1 to 12 get an empty prefix rather than reading past the end of kPages.
std::string sourcePagePrefix(int kind) { return kind >= 1 && kind <= 12 ? kPages[kind - 1].prefix : ""; }

const WindowDefinition& dataSourceWindowDefinition() {
    // The lambda builds the table once, into a function-local static, so every call returns the
    // same object; C++ runs that first initialisation only once, even across threads.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "DataSourceWindow";
        w.captionKey = "DataSouFuzInfoBox94";
        w.caption = "数据源属性";
        w.module = 6;
        w.window = 60;
        w.width = 586;
        w.height = 572;
        w.frameless = true;
        auto& cs = w.controls;
        // The window is frameless, so it draws its own frame: shape 外形框1 holds a draggable title
        // label, a close button and the board 父画板 that parents everything else.
        cs.push_back(control(K::Shape, "外形框1", "", 2, 2, 582, 568));
        cs.push_back(control(K::Label, "标签", "外形框1", 1, 1, 565, 15, "", "数据源属性", {{"drag", "1"}}));
        cs.push_back(control(K::PictureButton, "关闭", "外形框1", 566, 1, 15, 15, "", "×"));
        cs.push_back(control(K::Board, "父画板", "外形框1", 1, 16, 580, 552));
        const std::string b = "父画板";
        cs.push_back(
            control(K::Label, "数据源属性标签4", b, 8, 9, 102, 20, "DataSouFuzInfoBox104", "对象名称:"));
        cs.push_back(control(K::Edit, "数据源属性编辑框1", b, 121, 9, 237, 20, "", "", {{"readOnly", "1"}}));
        // The two button-and-label pairs share one position and differ only in their labels'
        // caption keys.
        cs.push_back(
            control(K::PictureButton, "数据源属性格式操作6", b, 387, 8, 22, 23, "", "", {{"skin", "0"}}));
        cs.push_back(
            control(K::Label, "数据源属性标签3", b, 411, 9, 128, 20, "DataSouFuzInfoBox103", "未连接"));
        cs.push_back(
            control(K::PictureButton, "数据源属性格式操作7", b, 387, 8, 22, 23, "", "", {{"skin", "0"}}));
        cs.push_back(
            control(K::Label, "数据源属性标签2", b, 411, 9, 128, 20, "DataSouFuzInfoBox102", "已连接"));
        cs.push_back(control(K::GroupBox, "数据源属性分组框4", b, 8, 32, 565, 112, "DataSouFuzInfoBox106",
                             "数据源类型"));
        const std::string t = "数据源属性分组框4";
        cs.push_back(control(K::Label, "数据源属性标签1", t, 10, 16, 545, 38));
        cs.push_back(control(K::Shape, "数据源属性外形框2", t, 10, 58, 471, 2));
        cs.push_back(control(K::Label, "数据源属性标签5", t, 10, 62, 530, 20, "DataSouFuzInfoBox105",
                             "请选择文件或ADO/ODBC数据源:"));
        cs.push_back(control(K::ComboBox, "数据源属性组合框1", t, 27, 82, 511, 20, "", "",
                             {{"item", "0.文本文件(*.txt)"},
                              {"item", "1.MYSQL  数据库"},
                              {"item", "2.Excel  文件(*.xls)"},
                              {"item", "3.DBF  数据库(*.dbf)"},
                              {"item", "4.Access  数据库(*.mdb)"},
                              {"item", "5.EDB  数据库(*.edb)"},
                              {"item", "6.DB2  数据库"},
                              {"item", "7.ORACLE  数据库"},
                              {"item", "8.SQL Server  数据库"},
                              {"item", "9.自定义数据源(高级)"}}));
        // The tab control is pushed before addPages, so here too a parent comes before the pages
        // that name it.
        cs.push_back(control(K::TabPages, "选择夹1", b, 8, 146, 565, 80));
        addPages(cs);
        addLowerHalf(cs);
        return w;
    }();
    return definition;
}

}  // namespace pelvanto
