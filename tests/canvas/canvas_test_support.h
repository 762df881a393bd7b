// A design area on the offscreen platform with a new label, and real mouse
// and key events sent to its canvas at label positions.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"
#include "render/curve_path.h"
#include "render/label_view.h"
#include "render/selection_marks.h"
#include "support/document_content.h"

namespace pelvanto::test {

class CanvasFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgram();
        resetSelectionMarkState();
        resetCurvePath();
        initNewLabelDocument(program().currentDocument);
        program().currentTool = ObjectType::LabelPage;
        refreshObjectList(1, 0, false);
        restartUndoHistory();
        area = std::make_unique<DesignArea>();
        area->resize(900, 700);
        area->show();
        canvas = area->canvas();
        controller().refreshRulersAndCanvas();
    }
    void TearDown() override {
        area.reset();
        designView() = DesignView{};
        program().hooks = ProgramHooks{};
    }

    CanvasController& controller() { return area->controller(); }
    CanvasState& state() { return controller().state(); }
    LabelDocument& doc() { return program().currentDocument; }

    // The pixel of the canvas where label position (x, y) mm lies.
    QPoint at(double x, double y) {
        const CanvasFrame f = controller().frame();
        return {DesignCanvas::unitsToPixelsX(static_cast<int32_t>(f.labelXToScreen(x))),
                DesignCanvas::unitsToPixelsY(static_cast<int32_t>(f.labelYToScreen(y)))};
    }
    // The label position of a canvas pixel, as the canvas reads it.
    float mmX(QPoint p) { return controller().frame().screenXToLabel(DesignCanvas::pixelsToUnitsX(p.x())); }
    float mmY(QPoint p) { return controller().frame().screenYToLabel(DesignCanvas::pixelsToUnitsY(p.y())); }

    void mouse(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, held, keys);
        QApplication::sendEvent(target, &event);
    }
    void press(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouse(canvas, QEvent::MouseButtonPress, p, Qt::LeftButton, keys);
    }
    void moveTo(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier, bool held = true) {
        mouse(canvas, QEvent::MouseMove, p, held ? Qt::LeftButton : Qt::NoButton, keys);
    }
    void releaseAt(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouse(canvas, QEvent::MouseButtonRelease, p, Qt::LeftButton, keys);
    }
    // A press, two moves and a release, as a hand makes it.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        press(from, keys);
        moveTo((from + to) / 2, keys);
        moveTo(to, keys);
        releaseAt(to, keys);
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        press(p, keys);
        releaseAt(p, keys);
    }
    // The pointer rests at p with no button held (the hover search runs).
    void hover(QPoint p) { moveTo(p, Qt::NoModifier, false); }
    void key(int code, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, code, keys);
        QApplication::sendEvent(canvas, &event);
    }
    // Draws a box object with a tool (n as the object toolbar counts).
    void drawWithTool(int tool, QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        controller().selectTool(tool);
        drag(from, to, keys);
    }

    std::unique_ptr<DesignArea> area;
    DesignCanvas* canvas = nullptr;
};

}  // namespace pelvanto::test
