/*
 * Defines the object alias window and runs it modally over a caller's string. The definition is
 * the common frame plus one edit box and two picture buttons. A run fills the box from workingText
 * and wires OK, Enter and Cancel to handlers that close the window; only the OK path and Enter
 * write the box text back.
 */
#include "labelaid/alias_window.h"

#include <QPushButton>

#include "labelaid/labelaid_texts.h"
#include "labelaid/labelaid_window.h"
#include "windows/edit_box.h"

namespace pelvanto {

const WindowDefinition& objectAliasWindowDefinition() {
    // Built on the first call and reused on every later one.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "ObjectAliasWindow";
        w.captionKey = "FuzInfoSeObjWinTitle1";
        w.caption = "设置对象别名";
        w.module = 4;
        w.window = 41;
        w.width = 275;
        w.height = 87;
        w.frameless = true;
        w.controls = commonWindowParts(275, 87, w.captionKey, w.caption);
        w.controls.push_back({ControlKind::Edit, "编辑框1", "", 24, 28, 226, 23, "", ""});
        w.controls.push_back({ControlKind::PictureButton, "按钮1", "", 114, 58, 76, 23,
                              "FuzInfoLabSeObjWiBto1", "确定(O)", 4, 40});
        w.controls.push_back({ControlKind::PictureButton, "按钮2", "", 194, 58, 76, 23,
                              "FuzInfoLabSeObjWiBto2", "取消(C)", 4, 40});
        return w;
    }();
    return definition;
}

void runObjectAliasWindow(std::string& workingText) {
    LabelaidWindow window(objectAliasWindowDefinition());
    auto* box = findControl<EditBox>(window, "编辑框1");
    box->setText(QString::fromStdString(workingText));
    // The box text is copied back only here, so Cancel and the title's close button leave
    // workingText as it was.
    const auto accept = [&] {
        workingText = box->text().toStdString();
        closeLabelaidWindow(window);
    };
    QObject::connect(findControl<QPushButton>(window, "按钮1"), &QPushButton::clicked, &window, accept);
    QObject::connect(box, &EditBox::keyDown, &window, [&](int code, int) {
        // Key code 13 accepts the text; the second key argument is ignored.
        if (code == 13) accept();
    });
    QObject::connect(findControl<QPushButton>(window, "按钮2"), &QPushButton::clicked, &window,
                     [&] { closeLabelaidWindow(window); });
    window.runModal();
}

}  // namespace pelvanto
