// A design area on a real display for the pointer-grab test: it shows one
// selected rectangle, prints where it lies on the screen, and reports when
// a drag of it has ended and where the rectangle went.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"

using namespace pelvanto;

// Sets up a new label with one rectangle drawn from (10,10) to (30,20). After 300 ms it prints
// "ready" with the screen point of the rectangle's middle, (20,15). It then polls the controller
// until it has seen the button go down and come up, prints how far the rectangle's x1 moved, and
// quits with 0. If that has not happened within 15 seconds, it prints "timeout" and exits with 1.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    initNewLabelDocument(program().currentDocument);
    program().currentTool = ObjectType::LabelPage;
    refreshObjectList(1, 0, false);
    restartUndoHistory();
    DesignArea area;
    area.setWindowFlag(Qt::FramelessWindowHint);
    area.setGeometry(0, 0, 600, 400);
    area.show();
    CanvasController& controller = area.controller();
    controller.refreshRulersAndCanvas();
    // The frame is copied here once, so every point units makes is placed by the view as it stood
    // after this refresh.
    const CanvasFrame f = controller.frame();
    auto units = [&](double x, double y) {
        return CanvasPointer{static_cast<int32_t>(f.labelXToScreen(x)),
                             static_cast<int32_t>(f.labelYToScreen(y)), 0};
    };
    // Tool 5 turns this press and release into rectangles.at(0), whose x1 is the start the drag is
    // measured from.
    controller.selectTool(5);
    controller.press(units(10, 10));
    controller.release(units(30, 20));
    const float startX = program().currentDocument.rectangles.at(0).x1;

    // started must be seen true before a button-up counts, so the time before any drag begins does
    // not end the run.
    bool started = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (controller.state().mouseButtonDown) started = true;
        if (started && !controller.state().mouseButtonDown) {
            std::printf("ended %.2f\n", program().currentDocument.rectangles.at(0).x1 - startX);
            std::fflush(stdout);
            app.quit();
        }
    });
    QTimer::singleShot(300, [&] {
        const CanvasPointer c = units(20, 15);
        const QPoint global = area.canvas()->mapToGlobal(
            QPoint(DesignCanvas::unitsToPixelsX(c.x), DesignCanvas::unitsToPixelsY(c.y)));
        std::printf("ready %d %d\n", global.x(), global.y());
        std::fflush(stdout);
        // Polling starts only after "ready" is printed, so a press made before the point was
        // announced is not watched.
        poll.start(10);
    });
    QTimer::singleShot(15000, [&] {
        std::printf("timeout\n");
        app.exit(1);
    });
    return app.exec();
}
