/*
 * Builds the named list of picture takers for the program's windows and writes their pictures as
 * PNG files. Each taker resets the program state it depends on and opens its window in a known
 * state: the designer at a set client size, a dialog shown plainly, or a modal window driven
 * through closingModalWindows. It then lets events settle and grabs the window. writeScreenShots
 * runs every taker in list order and returns the names whose picture was null or could not be
 * saved. copyProgramFolder prepares a writable copy of a program folder.
 */
#include "mainwindow/screen_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <cstdint>
#include <memory>

#include "canvas/design_canvas.h"
#include "core/kind_names.h"
#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/object_types.h"
#include "core/program.h"
#include "core/translation.h"
#include "datawindows/batch/batch_data_window.h"
#include "datawindows/data_source_screens.h"
#include "imaging/image_editor_window.h"
#include "imaging/object_export_window.h"
#include "mainwindow/about/about_window.h"
#include "mainwindow/components/component_folder_window.h"
#include "mainwindow/components/component_library.h"
#include "mainwindow/feedback/feedback_window.h"
#include "mainwindow/label_info/label_info_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/menu_definition.h"
#include "mainwindow/settings/settings_window.h"
#include "mainwindow/toolbar_strip_widgets.h"
#include "mainwindow/toolbar_strips.h"
#include "platform/library_loader.h"
#include "platform/process_info.h"
#include "properties/panel_screens.h"
#include "properties/windows/window_screens.h"
#include "setup/label_page_window.h"
#include "setup/multi_label_wizard_screens.h"
#include "setup/page_header_window.h"
#include "setup/page_number_window.h"
#include "setup/print_preview_window.h"
#include "setup/print_range_window.h"
#include "setup/print_settings_window.h"
#include "setup/wizard/new_label_wizard_screens.h"
#include "windows/dynamic_input_window.h"
#include "windows/print_status_window.h"
#include "windows/screen_check.h"

namespace pelvanto {

namespace {

// Three rounds let events posted while earlier ones were handled, such as layouts that post
// repaints, run before a grab.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs `open`; each modal window it shows is handed to `seen` once visible,
// then closed by its own close button (a dialog without one is rejected). A
// timer of this event loop finds the windows, so those of the auxiliary
// dialog library, which runs its own copy of the window toolkit, are closed
// the same way.
void closingModalWindows(const std::function<void()>& open, const std::function<void(QWidget&)>& seen = {}) {
    // The timer lives on this stack, so it fires inside the modal loops that open() runs and stops
    // once open() returns.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        // Ticks before a modal window is visible are skipped. Each later tick handles whatever
        // modal window is active then, so a window opened from another one is closed in its turn.
        if (!window || !window->isVisible()) return;
        settle();
        if (seen) seen(*window);
        // The child button named 关闭 is clicked, so the window closes through its own close path.
        if (auto* close = window->findChild<QPushButton*>("关闭"))
            close->click();
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
    });
    poll.start();
    open();
}

// The sample label of the designer's pictures: a new label with a barcode
// and a text on it, as the canvas makes them.
void sampleLabel() {
    startNewLabel();
    // Coordinates are canvas units. The barcode spans 4000 by 2000, and the text spans 4000 by
    // 600, starting 1000 units below the barcode's bottom edge.
    int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
    createNewObject(ObjectType::Barcode, x1, y1, x2, y2, 0, 0, 1.0f);
    x1 = 11000, y1 = 14000, x2 = 15000, y2 = 14600;
    createNewObject(ObjectType::Text, x1, y1, x2, y2, 0, 0, 1.0f);
    // The object list, canvas and property panel are refreshed as after a drawn object, so the
    // picture shows them filled in.
    refreshObjectList(1, program().currentDocument.page.layerCount, true);
    notifyRedraw();
    notifyPropertyPanel(program().currentObjectType);
}

// The designer as it starts (with `args` on its command line), with its
// client area at the given size; without arguments it shows the sample label.
std::unique_ptr<MainWindow> designer(QSize client, const std::vector<std::string>& args = {}) {
    // Each designer starts from a reset program, so no earlier shot's label or settings carry
    // over.
    resetProgram();
    std::unique_ptr<MainWindow> w;
    // The pictures show the designer without the new-label wizard of its start.
    closingModalWindows([&] { w = startDesigner(args); });
    if (args.empty()) {
        sampleLabel();
        // Rulers, canvas and panel are redrawn here only once the sample label is built.
        w->refreshRulersAndCanvas();
        if (const auto& refresh = mainWindowHooks().refreshPropertyPanel) refresh();
    }
    w->showNormal();
    // The frame is the difference between the window and its client area. Adding it gives the
    // client exactly the asked size: for example, a 1280x800 client with a 16x60 frame gives a
    // 1296x860 window.
    const QSize frame = w->size() - w->client().size();
    w->resize(client + frame);
    settle();
    return w;
}

QImage mainWindowAt(QSize client) {
    auto w = designer(client);
    return grabScreen(*w);
}

QImage floatingStrip(int n) {
    // `n` indexes the strip definitions. A strip that yields no floating window gives a null
    // picture, which writeScreenShots records as failed.
    auto w = designer(QSize(1280, 800));
    w->floatStrip(n);
    settle();
    FloatingToolbarWindow* f = w->floatingWindow(n);
    return f ? grabScreen(*f) : QImage();
}

QImage uprightStrip(int n) {
    auto w = designer(QSize(1280, 800));
    const StripDefinition& s = toolbarStrips()[n];
    w->control(s.container)->resize(0, 0);
    w->dockStrip(n, true);
    settle();
    return grabScreen(*w);
}

template <class Window>
QImage dialog() {
    // The window is built on the stack with its default constructor and destroyed after the grab.
    Window window;
    window.show();
    settle();
    return grabScreen(window);
}

// The windows of the sheet set-up over a new label.
void newLabel() {
    resetProgram();
    // The sheet set-up dialogs read the current document, so it is reset and given new-label
    // defaults first.
    initNewLabelDocument(program().currentDocument);
}

QImage printSetupPage(int page) {
    newLabel();
    PrintSettingsWindow window;
    // `page` counts wizard steps from 0; advancing before show means the first picture is already
    // on the wanted page.
    for (int i = 0; i < page; ++i) window.nextWizardPage();
    window.show();
    settle();
    return grabScreen(window);
}

QImage printPreview() {
    newLabel();
    PrintPreviewWindow window;
    // A fixed size keeps the preview picture the same from run to run.
    window.resize(900, 700);
    window.show();
    settle();
    return grabScreen(window);
}

// A window that runs modally from its entry routine, as it first shows.
QImage modalWindow(const std::function<void()>& open) {
    QImage image;
    closingModalWindows(open, [&](QWidget& window) {
        // Only the first visible modal window is grabbed; later ones, such as a message it opens,
        // are still closed but not pictured.
        if (image.isNull()) image = grabScreen(window);
    });
    return image;
}

// Page `page` of the first tab control of a window that runs modally.
QImage modalWindowPage(const std::function<void()>& open, int page) {
    QImage image;
    closingModalWindows(open, [&](QWidget& window) {
        if (!image.isNull()) return;
        // Without a tab control, the whole window is taken as it opens. A page past the last tab
        // leaves the image null, so the shot fails once the window is closed.
        if (auto* tabs = window.findChild<QTabWidget*>()) {
            if (page >= tabs->count()) return;
            tabs->setCurrentIndex(page);
            settle();
        }
        image = grabScreen(window);
    });
    return image;
}

// A menu of the designer as it opens: the menu bar's n-th menu, or a popup.
QImage openedMenu(const std::function<QMenu*(MainWindow&)>& which) {
    auto w = designer(QSize(1280, 800));
    QMenu* menu = which(*w);
    if (!menu) return {};
    // The menu opens at 40,40 inside the designer and is hidden after the grab, so no menu stays
    // up when the designer goes.
    menu->popup(w->mapToGlobal(QPoint(40, 40)));
    settle();
    QImage image = grabScreen(*menu);
    menu->hide();
    return image;
}

// The library's windows through its routines, as the designer calls them.
template <class Routine, class... Args>
QImage labelaidWindow(const char* routine, Args... args) {
    return modalWindow([=] {
        // A routine the library does not provide opens nothing, which leaves the picture null.
        // Arguments are captured by value, so a pointer argument must stay valid until modalWindow
        // returns.
        if (auto* run = resolveProgramRoutineAs<Routine>("labelaid", routine)) run(args...);
    });
}

// The file life's windows: the wizard, the label information pages, the
// label tip and the component folder picker.
QImage shown(QWidget& window) {
    window.show();
    settle();
    return grabScreen(window);
}

QImage labelInfoPage(int page) {
    LabelInfo info;
    // Sample texts fill the information pages so their fields show content.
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
    // Every visible top-level window with that object name is grabbed and closed; if there are
    // several, the last one grabbed is returned.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "LabelTipWindow" && top->isVisible()) {
            settle();
            image = grabScreen(*top);
            top->close();
        }
    return image;
}

// The designer with a rectangle on the label, the pointer over it (the status
// bar shows where) and the canvas's context menu opened by the right button.
QImage canvasContextMenu() {
    auto w = designer(QSize(1024, 700));
    LabelDocument& d = program().currentDocument;
    RectangleObject& r = d.rectangles.emplace_back();
    // The rectangle spans 10..40 by 10..30 in label coordinates. The point 25,20 below is its
    // centre, converted from label to screen units and then to pixels.
    r.x1 = 10, r.y1 = 10, r.x2 = 40, r.y2 = 30, r.width = 30, r.height = 20;
    // layerCount is raised first, so the rectangle takes the next layer and sequence number, e.g.
    // 3 after two objects.
    r.layer = r.sequenceNumber = ++d.page.layerCount;
    refreshObjectList(1, d.page.layerCount, true);
    notifyRedraw();
    settle();
    auto* canvas = static_cast<DesignCanvas*>(w->canvas());
    const CanvasFrame f = canvas->controller().frame();
    const QPointF at(DesignCanvas::unitsToPixelsX(static_cast<int32_t>(f.labelXToScreen(25))),
                     DesignCanvas::unitsToPixelsY(static_cast<int32_t>(f.labelYToScreen(20))));
    const QPointF global = canvas->mapToGlobal(at);
    // The move lets the status bar show the pointer's place before the right-button press opens
    // the menu.
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    settle();
    QImage image = w->grab().toImage();
    // The pop-up is a window of its own, so it is missing from the designer's grab. It is painted
    // onto the image at its position mapped into the designer.
    if (QMenu* menu = w->popupMenu("右键操作菜单"); menu && menu->isVisible()) {
        QPainter painter(&image);
        painter.drawPixmap(w->mapFromGlobal(menu->pos()), menu->grab());
        menu->hide();
    }
    return image;
}

void fileLifeShots(std::vector<ScreenShot>& shots) {
    for (NewLabelWizardScreen& screen : newLabelWizardScreens())
        shots.push_back({screen.name, std::move(screen.take)});
    for (int page = 0; page < 3; ++page)
        shots.push_back(
            {"LabelInfoWindow-page" + std::to_string(page), [page] { return labelInfoPage(page); }});
    shots.push_back({"LabelTipWindow", [] { return labelTip(); }});
    shots.push_back({"MainWindow-barcode-components", [] {
                         auto w = designer(QSize(1024, 700));
                         // The button found by name switches the component area to barcodes; if it
                         // is missing, the default view stays.
                         if (auto* tab = w->control<QAbstractButton>("条形码_按钮")) tab->click();
                         settle();
                         return grabScreen(*w);
                     }});
    shots.push_back({"ComponentFolderWindow", [] {
                         ComponentFolderWindow window(componentLibraryFolder(ComponentKind::Barcode));
                         return shown(window);
                     }});
}

// The picture editor over a small picture and the object export window.
void pictureShots(std::vector<ScreenShot>& shots) {
    shots.push_back({"ImageEditorWindow", [] {
                         resetProgram();
                         std::string path;
                         ByteBlock picture;
                         std::int32_t result = 0;
                         // The editor is handed an empty path, an empty picture and a zero result.
                         ImageEditorWindow window(EditorHandOver{path, picture, result});
                         return shown(window);
                     }});
    shots.push_back({"ObjectImageExportWindow", [] {
                         resetProgram();
                         return modalWindow([] {
                             showObjectExportWindow("/tmp/" + firstObjectName(ObjectType::Barcode) + ".bmp");
                         });
                     }});
}

// Each menu of the menu bar and each pop-up menu, opened.
void menuShots(std::vector<ScreenShot>& shots) {
    int bar = 0;
    for (const MenuItemDefinition& d : mainWindowMenus()) {
        // Only top-level entries make shots; their submenus appear inside the opened menu.
        if (d.level != 0) continue;
        const std::string caption = d.caption;
        const std::string plain = splitMnemonicSuffix(caption).first;
        if (d.flags & MenuFlag::Popup) {
            shots.push_back({"Menu-popup-" + plain, [caption] {
                                 return openedMenu([caption](MainWindow& w) { return w.popupMenu(caption); });
                             }});
            continue;
        }
        // Bar indexes count only the non-pop-up entries, matching the order of the menu bar's
        // actions. For example, entries A, pop-up P and B give Menu-0-A, Menu-popup-P and
        // Menu-1-B.
        const int n = bar++;
        shots.push_back({"Menu-" + std::to_string(n) + "-" + plain, [n] {
                             return openedMenu([n](MainWindow& w) -> QMenu* {
                                 const QList<QAction*> menus = w.menuBar()->actions();
                                 // An index past the bar's actions gives no menu and so a null
                                 // picture.
                                 return n < menus.size() ? menus[n]->menu() : nullptr;
                             });
                         }});
    }
}

}  // namespace

QImage mainWindowWithLabel(QSize client, const std::string& path) {
    auto w = designer(client, {path});
    return grabScreen(*w);
}

std::vector<ScreenShot>& extraScreenShots() {
    // Registered shots live here for the whole run and are copied, not moved, into each list.
    static std::vector<ScreenShot> extra;
    return extra;
}

std::vector<ScreenShot> screenShots() {
    std::vector<ScreenShot> shots;
    shots.push_back({"MainWindow-785x514", [] { return mainWindowAt(QSize(785, 514)); }});
    shots.push_back({"MainWindow-1280x800", [] { return mainWindowAt(QSize(1280, 800)); }});
    // Each of the six toolbar strips gives one floating shot and one upright shot.
    for (int n = 0; n < 6; ++n) {
        const std::string toolbar = toolbarStrips()[n].toolbar;
        shots.push_back({"FloatingToolbarWindow-" + toolbar, [n] { return floatingStrip(n); }});
        shots.push_back({"MainWindow-upright-" + toolbar, [n] { return uprightStrip(n); }});
    }
    shots.push_back({"PrintStatusWindow", [] { return dialog<PrintStatusWindow>(); }});
    shots.push_back({"DynamicInputWindow", [] { return dialog<DynamicInputWindow>(); }});
    for (int page = 0; page < 3; ++page)
        shots.push_back(
            {"PrintSetupWizard-page" + std::to_string(page), [page] { return printSetupPage(page); }});
    shots.push_back({"PrintPreviewWindow", [] { return printPreview(); }});
    shots.push_back({"PrintRangeWindow", [] { return dialog<PrintRangeWindow>(); }});
    shots.push_back({"PageHeaderWindow", [] {
                         newLabel();
                         program().headerSettingsCopy = program().currentDocument.printLayout.header;
                         return dialog<PageHeaderWindow>();
                     }});
    // Names count these pages from 1, while the tab index counts from 0.
    for (int page = 0; page < 2; ++page)
        shots.push_back({"LabelPageWindow-page" + std::to_string(page + 1), [page] {
                             newLabel();
                             LabelDocument& d = program().currentDocument;
                             d.page.shape = LabelShape::RoundedRectangle;
                             LabelPageWindow window;
                             window.show();
                             settle();
                             if (auto* tabs = window.control<QTabWidget>("标签页面选择夹1"))
                                 tabs->setCurrentIndex(page);
                             settle();
                             return grabScreen(window);
                         }});
    shots.push_back({"PageNumberWindow", [] {
                         newLabel();
                         program().pageNumberSettingsCopy = program().currentDocument.printLayout.pageNumbers;
                         return dialog<PageNumberWindow>();
                     }});
    for (MultiLabelWizardScreen& screen : multiLabelWizardScreens())
        shots.push_back({screen.name, std::move(screen.take)});
    shots.push_back({"BatchDataWindow", [] { return dialog<BatchDataWindow>(); }});
    for (int page = 0; page < 3; ++page)
        shots.push_back({"SystemSettingsWindow-page" + std::to_string(page),
                         [page] { return modalWindowPage(cmdSystemSettings, page); }});
    shots.push_back({"AboutWindow", [] { return modalWindow(showAboutWindow); }});
    shots.push_back({"FeedbackWindow", [] { return modalWindow(cmdFeedback); }});
    shots.push_back({"ObjectAliasWindow", [] {
                         const std::string alias = inInterfaceLanguage("批号", "批號", "Batch");
                         return labelaidWindow<const char*(const char*)>("设置标签对象别名", alias.c_str());
                     }});
    shots.push_back(
        {"ExportSeparatorWindow", [] { return labelaidWindow<const char*()>("导出字段文本设置"); }});
    shots.push_back({"LoginPasswordWindow", [] { return labelaidWindow<int32_t()>("设置系统登录密码"); }});
    for (int page = 0; page < 14; ++page) {
        // Page numbers are zero-padded to two digits, e.g. 5 gives page05 and 11 gives page11, so
        // the files sort in page order.
        const std::string number = (page < 10 ? "0" : "") + std::to_string(page);
        shots.push_back({"PropertyPanel-page" + number, [page] { return panelPageShot(page); }});
    }
    // The panel in the dock, with an object of the page selected.
    for (int page : {1, 5, 11}) {
        const std::string number = (page < 10 ? "0" : "") + std::to_string(page);
        shots.push_back({"MainWindow-panel-page" + number, [page] {
                             auto w = designer(QSize(1280, 800));
                             // The object of the page alone on the label.
                             clearLabelDocument(program().currentDocument);
                             selectPanelSample(page);
                             settle();
                             return grabScreen(*w);
                         }});
    }
    for (PropertyWindowShot& shot : propertyWindowShots()) shots.push_back({shot.name, std::move(shot.take)});
    for (const DataWindowScreen& screen : dataWindowScreens()) shots.push_back({screen.name, screen.take});
    shots.push_back({"MainWindow-context-menu", [] { return canvasContextMenu(); }});
    fileLifeShots(shots);
    pictureShots(shots);
    menuShots(shots);
    // Extra shots come last, after every built-in one.
    for (ScreenShot& shot : extraScreenShots()) shots.push_back(shot);
    return shots;
}

bool copyProgramFolder(const QString& program, const QString& copy) {
    const QDir from(program);
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(copy).filePath(entry.fileName());
        bool ok = true;
        if (entry.fileName().compare("Pvsystem.ini", Qt::CaseInsensitive) == 0)
            continue;  // settings of its own
        if (entry.isDir())
            ok = QDir(copy).mkdir(entry.fileName()) && copyProgramFolder(entry.absoluteFilePath(), target);
        else if (entry.isExecutable())
            ok = QFile::link(entry.absoluteFilePath(), target);  // programs and libraries: never written
        else
            ok = QFile::copy(entry.absoluteFilePath(), target) &&
                 QFile::setPermissions(target, entry.permissions() | QFileDevice::WriteOwner);
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> writeScreenShots(const std::string& folder) {
    // mkpath also creates missing parent folders and keeps an existing one.
    QDir().mkpath(QString::fromStdString(folder));
    std::vector<std::string> failed;
    for (const ScreenShot& shot : screenShots()) {
        const QImage image = shot.take();
        const QString path =
            QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(shot.name) + ".png");
        // Shots run one at a time in list order. A null picture or a failed save adds the shot's
        // name to the result, and the run goes on.
        if (image.isNull() || !image.save(path)) failed.push_back(shot.name);
    }
    return failed;
}

}  // namespace pelvanto
