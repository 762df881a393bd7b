#include "mainwindow/screen_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QToolBar>
#include <memory>

#include "core/program.h"
#include "mainwindow/components/component_folder_window.h"
#include "mainwindow/components/component_library.h"
#include "mainwindow/label_info/label_info_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/toolbar_strip_widgets.h"
#include "mainwindow/toolbar_strips.h"
#include "platform/process_info.h"
#include "properties/panel_screens.h"
#include "setup/wizard/new_label_wizard.h"
#include "windows/dynamic_input_window.h"
#include "windows/print_status_window.h"

namespace pelvanto {

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The designer as it starts, with its client area at the given size.
std::unique_ptr<MainWindow> designer(QSize client) {
    resetProgram();
    std::unique_ptr<MainWindow> w = startDesigner({});
    w->showNormal();
    const QSize frame = w->size() - w->client().size();
    w->resize(client + frame);
    settle();
    return w;
}

QImage mainWindowAt(QSize client) {
    auto w = designer(client);
    return w->grab().toImage();
}

QImage floatingStrip(int n) {
    auto w = designer(QSize(1280, 800));
    w->floatStrip(n);
    settle();
    FloatingToolbarWindow* f = w->floatingWindow(n);
    return f ? f->grab().toImage() : QImage();
}

QImage uprightStrip(int n) {
    auto w = designer(QSize(1280, 800));
    const StripDefinition& s = toolbarStrips()[n];
    w->control(s.container)->resize(0, 0);
    w->dockStrip(n, true);
    settle();
    return w->grab().toImage();
}

template <class Window>
QImage dialog() {
    Window window;
    window.show();
    settle();
    return window.grab().toImage();
}

// The file life's windows: the wizard, the label information pages, the
// label tip and the component folder picker.
QImage shown(QWidget& window) {
    window.show();
    settle();
    return window.grab().toImage();
}

QImage labelInfoPage(int page) {
    LabelInfo info;
    info.workName = "Shelf label";
    info.description = "Labels for the store shelves";
    info.author = "Pelvanto";
    info.labelPassword = "set";
    LabelInfoWindow window(labelInfoFormOf(info));
    window.showPage(page);
    return shown(window);
}

QImage labelTip() {
    program().dialogTextArg1 = "Shelf label";
    program().dialogTextArg2 = "Labels for the store shelves";
    showLabelTipWindow();
    QImage image;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "LabelTipWindow" && top->isVisible()) {
            settle();
            image = top->grab().toImage();
            top->close();
        }
    return image;
}

void fileLifeShots(std::vector<ScreenShot>& shots) {
    shots.push_back({"NewLabelWizard", [] {
                         NewLabelWizard wizard;
                         return shown(wizard);
                     }});
    for (int page = 0; page < 3; ++page)
        shots.push_back(
            {"LabelInfoWindow-page" + std::to_string(page), [page] { return labelInfoPage(page); }});
    shots.push_back({"LabelTipWindow", [] { return labelTip(); }});
    shots.push_back({"MainWindow-barcode-components", [] {
                         auto w = designer(QSize(1024, 700));
                         if (auto* tab = w->control<QAbstractButton>("条形码_按钮")) tab->click();
                         settle();
                         return w->grab().toImage();
                     }});
    shots.push_back({"ComponentFolderWindow", [] {
                         ComponentFolderWindow window(componentLibraryFolder(ComponentKind::Barcode));
                         return shown(window);
                     }});
}

}  // namespace

std::vector<ScreenShot> screenShots() {
    std::vector<ScreenShot> shots;
    shots.push_back({"MainWindow-785x514", [] { return mainWindowAt(QSize(785, 514)); }});
    shots.push_back({"MainWindow-1280x800", [] { return mainWindowAt(QSize(1280, 800)); }});
    for (int n = 0; n < 6; ++n) {
        const std::string toolbar = toolbarStrips()[n].toolbar;
        shots.push_back({"FloatingToolbarWindow-" + toolbar, [n] { return floatingStrip(n); }});
        shots.push_back({"MainWindow-upright-" + toolbar, [n] { return uprightStrip(n); }});
    }
    shots.push_back({"PrintStatusWindow", [] { return dialog<PrintStatusWindow>(); }});
    shots.push_back({"DynamicInputWindow", [] { return dialog<DynamicInputWindow>(); }});
    for (int page = 0; page < 14; ++page) {
        const std::string number = (page < 10 ? "0" : "") + std::to_string(page);
        shots.push_back({"PropertyPanel-page" + number, [page] { return panelPageShot(page); }});
    }
    fileLifeShots(shots);
    return shots;
}

int writeScreenShots(const std::string& folder) {
    QDir().mkpath(QString::fromStdString(folder));
    int written = 0;
    for (const ScreenShot& shot : screenShots()) {
        const QImage image = shot.take();
        const QString path =
            QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(shot.name) + ".png");
        if (!image.isNull() && image.save(path)) ++written;
    }
    return written;
}

}  // namespace pelvanto
