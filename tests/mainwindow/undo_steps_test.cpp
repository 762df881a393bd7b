// Undo steps through the real main window: a new object's window, a visit to
// a property window and a data-source edit are one step each, and a click on
// the canvas afterwards that moves nothing records none.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "core/object_types.h"
#include "main_window_fixture.h"
#include "windows/combo_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

class UndoSteps : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        previous_ = setModalWindowDriver([this](QWidget& window) {
            if (inWindow) inWindow(window);
            if (!window.isVisible()) return;
            if (auto* close = window.findChild<QPushButton*>("关闭")) close->click();
        });
    }
    void TearDown() override {
        setModalWindowDriver(previous_);
        MainWindowTest::TearDown();
    }
    void mouse(QEvent::Type type, QPointF at) {
        QWidget* canvas = w().canvas();
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    QPointF centre() {
        const QWidget* canvas = w().canvas();
        return {canvas->width() / 2.0, canvas->height() / 2.0};
    }
    void clickCentre() {
        mouse(QEvent::MouseButtonPress, centre());
        mouse(QEvent::MouseButtonRelease, centre());
    }
    void dragCentreBy(double dx, double dy) {
        const QPointF to = centre() + QPointF(dx, dy);
        mouse(QEvent::MouseButtonPress, centre());
        mouse(QEvent::MouseMove, centre() + QPointF(dx / 2, dy / 2));
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    // The steps up to the one the document is at.
    int32_t steps() const { return program().undoPosition; }

    // Runs in each modal window before it is closed.
    std::function<void(QWidget&)> inWindow;

  private:
    ModalWindowDriver previous_;
};

// The barcode's symbol width does not fall on a canvas unit, which is where
// a click used to shift its right edge and record a step of its own.
TEST_F(UndoSteps, AClickAfterAPropertyWindowRecordsNothingAndADragOneStep) {
    start();
    Program& p = program();
    for (const int32_t type : {ObjectType::Barcode, ObjectType::Rectangle, ObjectType::Text}) {
        const int32_t before = steps();
        commandTable().run("createObjectAtCanvasCentre", type);
        // The creation; the visit that follows it changes nothing and is no step.
        EXPECT_EQ(steps(), before + 1) << type;
        clickCentre();
        EXPECT_EQ(steps(), before + 1) << type;

        trigger("编辑(&E)/对象属性");
        EXPECT_EQ(steps(), before + 1) << type;
        const LabelDocument visited = p.currentDocument;
        clickCentre();
        EXPECT_EQ(steps(), before + 1) << type;
        EXPECT_TRUE(p.currentDocument == visited) << type;

        dragCentreBy(30, 20);
        ASSERT_EQ(steps(), before + 2) << type;
        EXPECT_FALSE(p.undoHistory[before + 1] == visited) << type;
        trigger("编辑(&E)/撤消(&U)");
        withObjectList(p.currentDocument, type, [&](auto& list) {
            withObjectList(visited, type, [&](const auto& was) {
                ASSERT_EQ(list.size(), was.size());
                EXPECT_EQ(list.back().x1, was.back().x1) << type;  // one undo takes the whole drag back
                EXPECT_EQ(list.back().x2, was.back().x2) << type;
            });
        });
    }
}

// A drag's step holds the whole document as the release left it: also what
// changed without a step of its own before the press (a field a drag never
// touches, of the dragged object and of another), taken back by its undo and
// brought back by its redo; a drag that ends where it began is no step.
TEST_F(UndoSteps, ADragsStepHoldsEveryEditSinceTheLastStep) {
    start();
    Program& p = program();
    commandTable().run("createObjectAtCanvasCentre", ObjectType::Text);
    commandTable().run("createObjectAtCanvasCentre", ObjectType::Rectangle);
    ASSERT_EQ(p.currentDocument.texts.size(), 1u);
    ASSERT_EQ(p.currentDocument.rectangles.size(), 1u);
    const int32_t before = steps();
    const LabelDocument recorded = p.currentDocument;
    p.currentDocument.texts[0].content = "changed unrecorded";
    p.currentDocument.rectangles[0].lineColour = 0x123456;
    dragCentreBy(30, 20);
    ASSERT_EQ(steps(), before + 1);
    const LabelDocument dragged = p.currentDocument;
    EXPECT_NE(dragged.rectangles[0].x1, recorded.rectangles[0].x1);
    trigger("编辑(&E)/撤消(&U)");
    EXPECT_EQ(p.currentDocument.texts[0].content, recorded.texts[0].content);
    EXPECT_EQ(p.currentDocument.rectangles[0].lineColour, recorded.rectangles[0].lineColour);
    EXPECT_EQ(p.currentDocument.rectangles[0].x1, recorded.rectangles[0].x1);
    trigger("编辑(&E)/重复(&R)");
    // Selection is no part of a step.
    LabelDocument redone = p.currentDocument;
    forEachObjectList(redone, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) list[i].selected = objectList<T>(dragged)[i].selected;
    });
    EXPECT_TRUE(redone == dragged);

    const int32_t redoneAt = steps();
    dragCentreBy(0, 0);
    EXPECT_EQ(steps(), redoneAt);
}

// OK in the data-source window stores the connection and records its one
// step; closing it unchanged records nothing.
TEST_F(UndoSteps, ADataSourceEditThroughItsWindowIsOneStep) {
    const std::string path = folder() + "/items.txt";
    std::ofstream(path, std::ios::binary) << "P-001\nP-002\n";
    start();
    Program& p = program();
    commandTable().run("createObjectAtCanvasCentre", ObjectType::DataSource);
    ASSERT_EQ(p.currentDocument.dataSources.size(), 1u);

    for (const bool ok : {true, false}) {
        const int32_t before = steps();
        inWindow = [&](QWidget& window) {
            if (!ok) return;
            auto* file = findControl<QLineEdit>(window, "数据源_文本文件编辑框1");
            ASSERT_NE(file, nullptr);
            file->setText(QString::fromStdString(path));
            emit findControl<ComboBox>(window, "组合框1")->chosen(0);
            findControl<QPushButton>(window, "按钮3")->click();
        };
        trigger("编辑(&E)/对象属性");
        EXPECT_EQ(steps(), before + (ok ? 1 : 0)) << ok;
        if (ok) {
            EXPECT_TRUE(p.undoHistory[static_cast<size_t>(steps() - 1)] == p.currentDocument);
        }
        EXPECT_EQ(p.currentDocument.dataSources[0].connected, true) << ok;
        EXPECT_EQ(p.currentDocument.dataSources[0].server, path) << ok;
        clickCentre();
        EXPECT_EQ(steps(), before + (ok ? 1 : 0)) << ok;
    }
    trigger("编辑(&E)/撤消(&U)");
    EXPECT_FALSE(p.currentDocument.dataSources[0].connected);
}

}  // namespace
}  // namespace pelvanto
