/*
 * Fills the main window's lists and tab buttons once the widgets exist: component trees from
 * folders on disk, the date and time format combos, and painted pictures for the dock's tab
 * buttons. initMainWindowLists is the entry point. It looks up each control by name and skips any
 * not found, then calls the property-panel hook if one is set. Trees are filled through a
 * replaceable ComponentTreeFiller whose default is fillComponentTree.
 */
#include "mainwindow/main_window_lists.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>
#include <vector>

#include "core/translation.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/main_window_texts.h"
#include "platform/process_info.h"
#include "properties/date_time_lists.h"
#include "windows/caption_fit.h"
#include "windows/make_room.h"
#include "windows/picture_button.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// Files matching *.extension, sorted by name, become children showing completeBaseName, which
// drops only the last suffix ("a.b.lbl" → "a.b"). The full path is kept as UserRole data on column
// 0.
void addFiles(QTreeWidgetItem& parent, const QDir& dir, const QString& extension) {
    const QStringList files = dir.entryList({"*." + extension}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto* item = new QTreeWidgetItem(&parent, {QFileInfo(file).completeBaseName()});
        item->setData(0, Qt::UserRole, dir.filePath(file));
    }
}

}  // namespace

void fillComponentTree(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                       const std::string& extension, bool clear) {
    // With clear false, a second root is appended beside any existing ones.
    if (clear) tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QString::fromStdString(rootText)});
    const QDir dir(QString::fromStdString(folder));
    const QString ext = QString::fromStdString(extension);
    // Only one level of subfolders is read: each becomes a category node listed before the root's
    // own files. A missing folder gives empty lists and a bare root.
    for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QTreeWidgetItem(root, {category});
        addFiles(*item, QDir(dir.filePath(category)), ext);
    }
    addFiles(*root, dir, ext);
    root->setExpanded(true);
}

ComponentTreeFiller& componentTreeFiller() {
    // Initialised with fillComponentTree; assigning through the returned reference replaces it for
    // later calls.
    static ComponentTreeFiller filler = fillComponentTree;
    return filler;
}

namespace {

// The two tab skins, 56 x 23, transparent in the corners: the raised tab of
// the page behind, and the tab of the page shown. The rounded edge is drawn
// smooth over the transparent corners, so no key colour bleeds into it.
QImage tabSkin(bool front) {
    // The rounded rectangle starts above the image (y −4.5), so only the bottom corners show
    // rounded. The half-pixel offsets put the 1-pixel pen on pixel centres. The front skin is one
    // pixel taller (26 versus 25 pixels), so its edge shows below the back one.
    QImage skin(56, 23, QImage::Format_ARGB32_Premultiplied);
    skin.fill(Qt::transparent);
    QPainter p(&skin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(front ? QColor(255, 255, 255) : QColor(214, 211, 206));
    p.drawRoundedRect(QRectF(0.5, front ? -4.5 : -4.5, 55, front ? 27 : 26), 4, 4);
    return skin;
}

QPixmap paintTab(const QImage& skin, const QImage& under, const QSize& size, const QString& caption,
                 const QColor& background, const QFont& font) {
    // A given image is drawn over, which is how the raised tab is composed over the normal one;
    // otherwise a new board is filled with the background.
    QImage board = under.isNull() ? QImage(size, QImage::Format_RGB32) : under;
    if (under.isNull()) board.fill(background);
    QPainter p(&board);
    // Pure red is a skin picture's transparent colour.
    QImage masked = skin.scaled(size).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xffffff) == 0xff0000) line[x] = 0;
    }
    p.drawImage(0, 0, masked);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(caption);
    const int h = metrics.height();
    // Centred: x = (width − advance) / 2, baseline = (height − font height) / 2 + ascent. A
    // 21-high button with a 14-high font puts the text top at 3.
    p.drawText((size.width() - w) / 2, (size.height() - h) / 2 + metrics.ascent(), caption);
    return QPixmap::fromImage(board);
}

}  // namespace

namespace {

// The dock's tabs share one font and take the width their captions need
// (with this much padding), the rest of the row shared out evenly.
constexpr int kDockTabPadding = 8;

// Each tab needs its caption's advance plus 8. Four captions of 24 each need 4 × 32 = 128; each,
// when given, receives the per-tab values in order.
int dockTabNeeds(const std::vector<QString>& captions, const QFont& font, std::vector<int>* each = nullptr) {
    const QFontMetrics fm(font);
    int total = 0;
    for (const QString& c : captions) {
        const int need = fm.horizontalAdvance(c) + kDockTabPadding;
        if (each) each->push_back(need);
        total += need;
    }
    return total;
}

}  // namespace

void paintDockTabButtons(QWidget& window) {
    struct Tab {
        const char* button;
        const char* key;
        const char* caption;
    };
    // Each key is translated with the literal caption as fallback.
    static const Tab tabs[] = {{"属性_按钮", "MaConMoManConWinMenuTitle58", "属性"},
                               {"条形码_按钮", "MaConMoManConWinObjTolBarInfo2", "条形码"},
                               {"数据源_按钮", "MaConMoManConWinObjTolBarInfo13", "数据源"},
                               {"组件_按钮", "MaConMoManConWinLabTitle2", "组件"}};
    QWidget* dock = findControl(window, "属性底板");
    const QColor background = dock ? dock->palette().color(QPalette::Window) : QColor(212, 208, 200);
    const QImage back = tabSkin(false), front = tabSkin(true);
    std::vector<PictureButton*> buttons;
    std::vector<QString> captions;
    for (const Tab& t : tabs)
        if (auto* button = findControl<PictureButton>(window, t.button)) {
            buttons.push_back(button);
            captions.push_back(QString::fromStdString(translateText(8, 82, t.key, t.caption)));
        }
    if (buttons.empty()) return;
    // One font for every tab: smaller (down to 8 points) while the row
    // does not hold the captions; a row that still does not widens the dock.
    const int left = buttons.front()->x();
    // The row is the dock width less the left margin on both sides, but at least the buttons'
    // current span. Dock 220 with left 1 gives 218; buttons from 1 to 213 span 212, so row = 218.
    int row = dock ? dock->width() - 2 * left : 0;
    for (PictureButton* b : buttons) row = std::max(row, b->geometry().right() + 1 - left);
    QFont font = buttons.front()->font();
    // Shrinks in 0.5-point steps and never below 8. A font set in pixels reports pointSizeF −1, so
    // the loop does not run.
    while (dockTabNeeds(captions, font) > row && font.pointSizeF() - 0.5 >= 8.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    std::vector<int> widths;
    const int total = dockTabNeeds(captions, font, &widths);
    // The row grows only if makeRoom succeeds; otherwise spare turns negative and the tabs shrink
    // below their needs.
    if (total > row && makeRoom(*buttons.back(), Qt::Horizontal, total - row)) row = total;
    // Spare is shared evenly and the remainder goes to the last tab: spare 10 over 4 gives 2 each,
    // and the last gets 2 + 2 = 4. Integer division truncates toward zero, so −10 gives −2 each
    // and −2 more on the last.
    const int spare = row - total;
    int x = left;
    for (size_t i = 0; i < buttons.size(); ++i) {
        PictureButton* button = buttons[i];
        const int width = widths[i] + spare / static_cast<int>(buttons.size()) +
                          (i + 1 == buttons.size() ? spare % static_cast<int>(buttons.size()) : 0);
        // Buttons are placed edge to edge from the first one's left, keeping their y and height.
        button->setGeometry(x, button->y(), width, button->height());
        x += width;
        const QString& caption = captions[i];
        const QSize size = button->size();
        // Normal: the first skin; hot, pressed and disabled: the second one
        // drawn over it, so the tab of the page shown stands out.
        const QPixmap normal = paintTab(back, {}, size, caption, background, font);
        // The raised picture is the front skin painted over the normal picture, so it keeps the
        // back tab's pixels under its transparent corners.
        const QPixmap raised = paintTab(front, normal.toImage(), size, caption, background, font);
        button->setStatePicture(PictureButton::State::Normal, normal);
        button->setStatePicture(PictureButton::State::Hot, raised);
        button->setStatePicture(PictureButton::State::Pressed, raised);
        button->setStatePicture(PictureButton::State::Disabled, raised);
        button->setText(caption);
        button->setFont(font);
        button->update();
    }
}

void initMainWindowLists(QWidget& window) {
    paintDockTabButtons(window);
    if (auto* dates = findControl<QComboBox>(window, "文字属性组合框4")) fillDateFormatCombo(*dates);
    if (auto* times = findControl<QComboBox>(window, "文字属性组合框7")) fillTimeFormatCombo(*times);
    const std::string home = programFolder();
    // Each tree's folder is taken under the program folder, and its root caption is translated
    // with a fallback. Trees not found are skipped.
    for (const ComponentTree& t : kComponentTrees) {
        auto* tree = findControl<QTreeWidget>(window, t.tree);
        if (!tree) continue;
        const std::string root = translateText(8, 82, t.key, t.rootText);
        componentTreeFiller()(root, *tree, home + "/" + t.folder, t.extension, true);
    }
    // Runs only when another part of the designer has set the hook.
    if (mainWindowHooks().refreshPropertyPanel) mainWindowHooks().refreshPropertyPanel();
}

}  // namespace pelvanto
