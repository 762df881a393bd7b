/*
 * Describes the batch data window as data: one WindowDefinition, built on the first call and
 * returned by reference after that. Each control has a kind, name, parent name, geometry, caption
 * key with fallback caption, and optional properties. Controls naming a group box as parent sit at
 * small coordinates that fit inside it, while the others use window coordinates. BatchDataWindow
 * looks controls up by these names, so a name changed here must change there too.
 */
#include "datawindows/batch/batch_data_window_definition.h"

namespace pelvanto {

namespace {

using K = ControlKind;

// Builds one entry. The key and caption default to empty and the properties to none; properties
// are taken by value and moved in.
ControlDefinition control(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                          const char* key = "", const char* caption = "", ControlProperties properties = {}) {
    ControlDefinition c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.captionKey = key;
    c.caption = caption;
    c.properties = std::move(properties);
    return c;
}

}  // namespace

const WindowDefinition& batchDataWindowDefinition() {
    // A static local set up by an immediately called lambda, so the definition is built once and
    // every caller shares the same object.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "BatchDataWindow";
        w.captionKey = "LabTriLabPibiWinTitle1";
        w.caption = "标签批量数据";
        // Module 7 and window 77 are the section batchText reads for this window.
        w.module = 7;
        w.window = 77;
        w.width = 784;
        w.height = 567;
        w.frameless = true;
        auto& c = w.controls;
        c.push_back(control(K::Board, "父画板", "", 0, 0, 784, 567));
        c.push_back(control(K::Shape, "外形框1", "", 0, 0, 784, 567));
        // The title label carries the property drag=1 for the window builder.
        c.push_back(control(K::Label, "标签", "", 10, 4, 700, 22, "LabTriLabPibiWinTitle1", "标签批量数据",
                            {{"drag", "1"}}));
        c.push_back(control(K::PictureButton, "关闭", "", 754, 5, 22, 20, "", "×"));

        // Settings.
        c.push_back(control(K::Shape, "批量编制外形框4", "", 8, 30, 768, 160));
        c.push_back(
            control(K::Label, "标签1", "", 16, 38, 64, 22, "LabTriLabPibiWinLabelTitle1", "数据类型:"));
        c.push_back(control(K::ComboBox, "组合框1", "", 82, 38, 246, 22));
        c.push_back(
            control(K::Label, "标签2", "", 338, 38, 64, 22, "LabTriLabPibiWinLabelTitle2", "起始字符:"));
        c.push_back(control(K::Edit, "编辑框1", "", 404, 38, 150, 22));
        c.push_back(
            control(K::Label, "标签3", "", 564, 38, 50, 22, "LabTriLabPibiWinLabelTitle3", "检验码:"));
        // Read-only: the window computes the check character, so it is not typed here.
        c.push_back(control(K::Edit, "编辑框2", "", 614, 38, 44, 22, "", "", {{"readOnly", "1"}}));
        c.push_back(control(K::CheckBox, "选择框1", "", 666, 38, 104, 22, "LabTriLabPibiWinSelboxTitle1",
                            "启用检验码"));

        c.push_back(
            control(K::GroupBox, "分组框1", "", 16, 64, 250, 92, "LabTriLabPibiWinFnZukTitle1", "编制方式"));
        c.push_back(control(K::RadioButton, "单选框1", "分组框1", 10, 20, 66, 20,
                            "LabTriLabPibiWinOnSelTitle1", "递增"));
        c.push_back(control(K::RadioButton, "单选框2", "分组框1", 84, 20, 66, 20,
                            "LabTriLabPibiWinOnSelTitle2", "递减"));
        c.push_back(control(K::RadioButton, "单选框3", "分组框1", 158, 20, 66, 20,
                            "LabTriLabPibiWinOnSelTitle3", "复制"));
        c.push_back(
            control(K::Label, "标签5", "分组框1", 10, 42, 56, 22, "LabTriLabPibiWinLabelTitle5", "增减量:"));
        // The step starts at 1 and the copy count at 0.
        c.push_back(control(K::Edit, "编辑框4", "分组框1", 66, 42, 54, 22, "", "1"));
        c.push_back(control(K::Label, "标签6", "分组框1", 128, 42, 64, 22, "LabTriLabPibiWinLabelTitle6",
                            "数据复制:"));
        c.push_back(control(K::Edit, "编辑框5", "分组框1", 192, 42, 48, 22, "", "0"));
        c.push_back(control(K::CheckBox, "选择框2", "分组框1", 10, 66, 110, 20,
                            "LabTriLabPibiWinSelboxTitle2", "随机排序"));
        c.push_back(control(K::CheckBox, "选择框3", "分组框1", 128, 66, 110, 20,
                            "LabTriLabPibiWinSelboxTitle3", "长度一致"));

        c.push_back(
            control(K::GroupBox, "分组框2", "", 276, 64, 170, 92, "LabTriLabPibiWinFnZukTitle2", "附加字符"));
        c.push_back(
            control(K::Label, "标签7", "分组框2", 10, 24, 40, 22, "LabTriLabPibiWinLabelTitle7", "首部:"));
        c.push_back(control(K::Edit, "编辑框6", "分组框2", 52, 24, 108, 22));
        c.push_back(
            control(K::Label, "标签8", "分组框2", 10, 56, 40, 22, "LabTriLabPibiWinLabelTitle8", "尾部:"));
        c.push_back(control(K::Edit, "编辑框7", "分组框2", 52, 56, 108, 22));

        c.push_back(
            control(K::GroupBox, "分组框3", "", 456, 64, 312, 92, "LabTriLabPibiWinFnZukTitle3", "数据分段"));
        c.push_back(control(K::Label, "标签9", "分组框3", 10, 20, 66, 22, "LabTriLabPibiWinLabelTitle9",
                            "分段符号:"));
        c.push_back(control(K::Edit, "编辑框8", "分组框3", 78, 20, 80, 22));
        c.push_back(control(K::Label, "标签12", "分组框3", 166, 20, 120, 22, "LabTriLabPibiWinLabelTitle12",
                            "默认空"));
        c.push_back(control(K::Label, "标签10", "分组框3", 10, 44, 66, 22, "LabTriLabPibiWinLabelTitle10",
                            "分段规则:"));
        c.push_back(control(K::Edit, "编辑框9", "分组框3", 78, 44, 224, 22));
        c.push_back(control(K::Label, "标签11", "分组框3", 78, 66, 224, 20, "LabTriLabPibiWinLabelTitle11",
                            "(逗号分隔,如:1,2,3,4)"));

        c.push_back(
            control(K::Label, "标签4", "", 16, 162, 64, 24, "LabTriLabPibiWinLabelTitle4", "生成数量:"));
        // The quantity to generate defaults to 10.
        c.push_back(control(K::Edit, "编辑框3", "", 82, 162, 80, 24, "", "10"));
        c.push_back(
            control(K::PictureButton, "生成", "", 170, 160, 80, 27, "LabTriLabPibiWinBuTitle5", "生成(E)"));
        c.push_back(
            control(K::PictureButton, "打开", "", 340, 160, 64, 27, "LabTriLabPibiWinBuTitle1", "打开"));
        c.push_back(
            control(K::PictureButton, "保存", "", 410, 160, 64, 27, "LabTriLabPibiWinBuTitle2", "保存"));
        c.push_back(
            control(K::PictureButton, "导入", "", 480, 160, 64, 27, "LabTriLabPibiWinBuTitle3", "导入"));
        c.push_back(
            control(K::PictureButton, "导出", "", 550, 160, 64, 27, "LabTriLabPibiWinBuTitle4", "导出"));
        c.push_back(
            control(K::PictureButton, "退出", "", 624, 160, 70, 27, "LabTriLabPibiWinBuTitle6", "退出(Q)"));
        ControlDefinition help =
            control(K::PictureButton, "帮助", "", 700, 160, 68, 27, "LabTriPubTriInfo74", "帮助(H)");
        // The help caption key is read from section 7, 70 instead of the window's own section.
        help.captionModule = 7;
        help.captionWindow = 70;
        c.push_back(help);

        // The grid and its commands.
        c.push_back(control(K::Shape, "批量编制外形框2", "", 8, 194, 768, 307));
        // Defined as a Grid placeholder, which the window replaces with its own table view at this
        // geometry.
        c.push_back(control(K::Grid, "标签批编列表框1", "", 28, 198, 728, 266));
        c.push_back(
            control(K::PictureButton, "添加列", "", 28, 467, 80, 22, "LabTriLabPibiWinBuTitle7", "添加列"));
        c.push_back(
            control(K::PictureButton, "删除列", "", 114, 467, 80, 22, "LabTriLabPibiWinBuTitle8", "删除列"));
        c.push_back(
            control(K::PictureButton, "添加行", "", 200, 467, 80, 22, "LabTriLabPibiWinBuTitle9", "添加行"));
        c.push_back(
            control(K::PictureButton, "删除行", "", 286, 467, 80, 22, "LabTriLabPibiWinBuTitle10", "删除行"));
        c.push_back(
            control(K::PictureButton, "清空", "", 372, 467, 80, 22, "LabTriLabPibiWinBuTitle11", "清空"));
        // Hidden until runWithProgress shows it. It sits 8 pixels high between the grid buttons
        // and the information area.
        ControlDefinition progress = control(K::ProgressBar, "数据进度条", "", 28, 492, 728, 8);
        progress.visible = false;
        c.push_back(progress);

        // Information.
        c.push_back(control(K::PictureBox, "批量编制图片框1", "", 16, 505, 108, 58));
        c.push_back(control(K::Shape, "批量编制外形框3", "", 130, 503, 646, 62));
        // Read-only memo where the window shows the hints for the selected data type.
        c.push_back(control(K::Memo, "批量编制编辑框1", "", 136, 504, 635, 59, "", "", {{"readOnly", "1"}}));
        ControlDefinition board = control(K::Board, "按钮绘制画板", "", 0, 0, 0, 0);
        board.visible = false;
        c.push_back(board);
        return w;
    }();
    return definition;
}

}  // namespace pelvanto
