// Font boxes and face combos show the face a label stores, also a face that
// is not installed here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTimer>

#include "platform/qt/prompts_qt.h"
#include "windows/face_combo.h"
#include "windows/font_box.h"

namespace pelvanto {
namespace {

TEST(FaceNames, ACombosShowsTheStoredFaceNotTheFirstInstalledOne) {
    QComboBox box;
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.contains("Arial"));  // the case this is about
    box.addItems(installed);
    const int count = box.count();

    showFaceName(box, "Arial");
    EXPECT_EQ(box.currentText(), "Arial");
    EXPECT_EQ(box.count(), count + 1);
    showFaceName(box, "Arial");  // shown again: still one entry
    EXPECT_EQ(box.count(), count + 1);

    // Another absent face takes the added entry's place; an installed face
    // is chosen from the list, and the added name goes.
    showFaceName(box, QString::fromUtf8("宋体"));
    EXPECT_EQ(box.currentText(), QString::fromUtf8("宋体"));
    EXPECT_EQ(box.findText("Arial"), -1);
    showFaceName(box, installed.back());
    EXPECT_EQ(box.currentText(), installed.back());
    EXPECT_EQ(box.count(), count);

    QComboBox editable;
    editable.setEditable(true);
    editable.addItems(installed);
    showFaceName(editable, "Arial");
    EXPECT_EQ(editable.currentText(), "Arial");
}

TEST(FaceNames, AFontBoxShowsTheStoredFace) {
    FontBox box;
    FontChoice arial;
    arial.name = "Arial";
    arial.size = 9;
    box.setChoice(arial);
    EXPECT_EQ(box.text(), "Arial 9");
}

// The font dialog shows the installed face it found for "Arial"; accepting
// it unchanged keeps "Arial", choosing another face takes that one.
TEST(FaceNames, TheFontDialogKeepsAStoredFaceTheUserLeftAsItWas) {
    QtPrompts qt;
    PromptsGuard guard(qt);
    FontChoice arial;
    arial.name = "Arial";
    arial.size = 9;
    const auto answer = [](const QString& otherFace) {
        QTimer::singleShot(0, [otherFace] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (!otherFace.isEmpty()) dialog->findChild<QFontDialog*>()->setCurrentFont(QFont(otherFace));
            dialog->accept();
        });
    };
    FontBox box;
    box.setChoice(arial);
    answer({});
    ASSERT_TRUE(box.choose());
    EXPECT_EQ(box.choice().name, "Arial");

    answer("DejaVu Serif");
    ASSERT_TRUE(box.choose());
    EXPECT_EQ(box.choice().name, "DejaVu Serif");
}

}  // namespace
}  // namespace pelvanto
