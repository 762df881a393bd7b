// On a real X display (Xvfb) a drag that leaves the window and is released
// outside it still ends: the canvas keeps the pointer grab for the drag.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

TEST(CanvasPointerGrab, ADragReleasedOutsideTheWindowEnds) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    const QString display = ":73";
    QProcess xvfb;
    xvfb.start("Xvfb", {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted());
    // Waiting for the process to start does not mean the server accepts connections yet, so a
    // fixed pause comes before the probe connects.
    QThread::msleep(500);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    // The xcb platform makes the probe draw on this Xvfb server rather than offscreen, so
    // xdotool's pointer events reach it.
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(CANVAS_DRAG_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted());
    // The probe's first line has three words; the second and third are the screen pixel where the
    // drag starts.
    ASSERT_TRUE(probe.waitForReadyRead(10000));
    const QStringList ready = QString::fromLocal8Bit(probe.readLine()).trimmed().split(' ');
    ASSERT_EQ(ready.size(), 3) << ready.join(' ').toStdString();
    const int x = ready[1].toInt(), y = ready[2].toInt();
    auto xdotool = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        p.waitForFinished(5000);
    };
    xdotool({"mousemove", QString::number(x), QString::number(y)});
    QThread::msleep(100);
    xdotool({"mousedown", "1"});
    QThread::msleep(100);
    // Five steps of 40 pixels carry the held pointer 200 pixels right inside the window, so the
    // canvas has seen a drag before the pointer leaves.
    for (int step = 1; step <= 5; ++step) {
        xdotool({"mousemove", QString::number(x + step * 40), QString::number(y)});
        QThread::msleep(50);
    }
    xdotool({"mousemove", "900", QString::number(y)});  // beyond the 600-pixel window
    QThread::msleep(100);
    xdotool({"mouseup", "1"});
    // This is false if the probe writes nothing within ten seconds, that is, if the drag never
    // ended.
    const bool answered = probe.waitForReadyRead(10000);
    const QString result = QString::fromLocal8Bit(probe.readAll()).trimmed();
    // Both processes are stopped before the assertions, because a failing ASSERT returns from the
    // test at once.
    probe.waitForFinished(3000);
    if (probe.state() != QProcess::NotRunning) probe.kill();
    xvfb.terminate();
    xvfb.waitForFinished(3000);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(result.startsWith("ended")) << result.toStdString();
    // The rectangle followed the pointer out of the window.
    EXPECT_GT(result.section(' ', 1).toDouble(), 100.0);
}

}  // namespace
