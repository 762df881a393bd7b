#include "setup/wizard/new_label_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/program.h"
#include "core/translation.h"
#include "datawindows/window_help.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "setup/paper_sizes.h"
#include "setup/wizard/template_library.h"
#include "setup/wizard/template_preview.h"
#include "setup/wizard/wizard_layout.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

constexpr int kSheetBoardWidth = 140, kSheetBoardHeight = 144;
constexpr int kTemplateBoardWidth = 149, kTemplateBoardHeight = 191;
constexpr double kUnitsPerPixel = 2540.0 / 96.0;

// A caption fetched through the language pack: module, window, key and the
// built-in text.
struct Caption {
    int module;
    int window;
    const char* key;
    const char* text;
};

// Box name, caption, whether "mm" follows the box, section, key, default.
struct Box {
    const char* name;
    Caption caption;
    bool millimetres;
    const char* section;
    const char* key;
    const char* fallback;
};
constexpr Box kSizeBoxes[] = {{"标签页面编辑框1",
                               {8, 85, "MaConMoNewLabWinOwnTitle4", "标签宽度:"},
                               true,
                               "Newlabel",
                               "lawidth",
                               "90.00"},
                              {"标签页面编辑框2",
                               {8, 85, "MaConMoNewLabWinOwnTitle5", "标签高度:"},
                               true,
                               "Newlabel",
                               "lahight",
                               "55.00"},
                              {"标签页面编辑框5",
                               {8, 85, "MaConMoNewLabWinOwnTitle6", "纸张宽度:"},
                               true,
                               "Newlabel",
                               "paperwi",
                               "210.00"},
                              {"标签页面编辑框4",
                               {8, 85, "MaConMoNewLabWinOwnTitle7", "纸张高度:"},
                               true,
                               "Newlabel",
                               "paperhi",
                               "297.00"}};
constexpr Box kLayoutBoxes[] = {
    {"打印设置编辑框4", {7, 71, "LabTriPriSetWinLabelTitle15", "行数:"}, false, "", "", ""},
    {"打印设置编辑框5", {7, 71, "LabTriPriSetWinLabelTitle19", "列数:"}, false, "PrintSetting", "Pouto", "1"},
    {"打印设置编辑框6",
     {7, 71, "LabTriPriSetWinLabelTitle20", "水平间距:"},
     true,
     "PrintSetting",
     "PitchLevel",
     "2.00"},
    {"打印设置编辑框7",
     {7, 71, "LabTriPriSetWinLabelTitle21", "垂直间距:"},
     true,
     "PrintSetting",
     "VerticSpac",
     "2.00"},
    {"打印设置编辑框8",
     {7, 71, "LabTriPriSetWinLabelTitle22", "顶边边距:"},
     true,
     "PrintSetting",
     "TopSpac",
     "4.00"},
    {"打印设置编辑框9",
     {7, 71, "LabTriPriSetWinLabelTitle23", "左边边距:"},
     true,
     "PrintSetting",
     "LeftSpac",
     "5.00"},
    {"打印设置编辑框10",
     {8, 85, "MaConMoNewLabWinLabeTitle8", "起始位置:"},
     false,
     "PrintSetting",
     "StartPosit",
     "1"}};
// The shape list in the order of the stored `shape` value.
constexpr Caption kShapes[] = {{7, 70, "LabTriPubTriInfo7", "矩形"},
                               {7, 70, "LabTriPubTriInfo6", "圆形"},
                               {7, 70, "LabTriPubTriInfo8", "菱形"},
                               {7, 716, "LabTriJuxinTrWinLabelTitle1", "圆角矩形"}};

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& text) { return text.toStdString(); }
float number(const QLineEdit* box) { return box ? static_cast<float>(textToNumber(s(box->text()))) : 0.f; }
QString text(const Caption& c) { return q(translateText(c.module, c.window, c.key, c.text)); }

}  // namespace

NewLabelWizard::NewLabelWizard(QWidget* parent) : QDialog(parent) {
    setObjectName("NewLabelWizard");
    setWindowTitle(q(translateText(8, 85, "MaConMoNewLabWinPubInfo6", "新建标签格式向导")));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("选择夹1");
    pages_->addTab(buildNewLabelPage(), text({8, 85, "MaConMoNewLabWinOwnTitle1", "新建标签"}));
    pages_->addTab(buildTemplatePage(), text({8, 85, "MaConMoNewLabWinOwnTitle2", "从模板打开"}));
    pages_->addTab(buildRecentPage(), text({8, 85, "MaConMoNewLabWinOwnTitle3", "最近的标签"}));
    layout->addWidget(pages_);
    auto* bottom = new QHBoxLayout;
    dontShow_ =
        new QCheckBox(q(translateText(8, 85, "MaConMoNewLabWinSelectBoxTitle1", "不再显示此对话框")), this);
    dontShow_->setObjectName("选择框1");
    bottom->addWidget(dontShow_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(q(translateText(7, 70, "LabTriPubTriInfo72", "确定(O)")),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName("按钮2");
    QPushButton* cancel = buttons->addButton(q(translateText(7, 70, "LabTriPubTriInfo73", "取消(C)")),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName("按钮3");
    QPushButton* help = buttons->addButton(q(translateText(7, 70, "LabTriPubTriInfo74", "帮助(H)")),
                                           QDialogButtonBox::HelpRole);
    help->setObjectName("按钮4");
    connect(ok, &QPushButton::clicked, this, [this] { finish(); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer(0, {}); });
    takeHelpFile(*this, 14);
    connectHelpButton(*this, help);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    loadSettings();
}

QWidget* NewLabelWizard::buildNewLabelPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* form = new QFormLayout;
    const auto addBox = [&](const Box& b) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(b.name);
        if (b.millimetres) {
            auto* row = new QHBoxLayout;
            row->addWidget(edit);
            row->addWidget(new QLabel(text({7, 711, "LabTriLabPagWinLabelTitle12", "毫米"}), page));
            form->addRow(text(b.caption), row);
        } else {
            form->addRow(text(b.caption), edit);
        }
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            const bool count =
                edit->objectName() == "打印设置编辑框4" || edit->objectName() == "打印设置编辑框5";
            recompute(!count);
        });
    };
    for (const Box& b : kSizeBoxes) addBox(b);
    shape_ = new QComboBox(page);
    shape_->setObjectName("标签形状");
    for (const Caption& c : kShapes) shape_->addItem(text(c));
    form->insertRow(2, text({8, 85, "MaConMoNewLabWinOwnTitle8", "标签形状:"}), shape_);
    paper_ = new QComboBox(page);
    paper_->setObjectName("标签页面组合框2");
    for (const PaperKind& p : kPaperKinds) paper_->addItem(q(p.name));
    paper_->setItemText(kCustomPaper, text({7, 71, "LabTriPriSetWinSeZhkTitle1", "自定义"}));
    form->insertRow(3, text({7, 71, "LabTriPriSetWinLabelTitle11", "纸张:"}), paper_);
    connect(paper_, &QComboBox::activated, this, [this](int index) {
        const bool custom = index == kCustomPaper;
        box("标签页面编辑框5")->setEnabled(custom);
        box("标签页面编辑框4")->setEnabled(custom);
        if (!custom && index >= 0) {
            const QStringList parts = QString(kPaperKinds[index].size).split('*');
            box("标签页面编辑框5")->setText(parts[0]);
            box("标签页面编辑框4")->setText(parts[1]);
        }
        recompute(true);
    });
    grid->addLayout(form, 0, 0);

    auto* layoutForm = new QFormLayout;
    portrait_ = new QRadioButton(text({7, 71, "LabTriPriSetWinLabelTitle8", "纵向"}), page);
    portrait_->setObjectName("打印设置单选框3");
    landscape_ = new QRadioButton(text({7, 71, "LabTriPriSetWinLabelTitle9", "横向"}), page);
    landscape_->setObjectName("打印设置单选框4");
    // Orientation and order are two groups of options on one page.
    auto* directions = new QButtonGroup(page);
    directions->addButton(portrait_);
    directions->addButton(landscape_);
    auto* direction = new QHBoxLayout;
    direction->addWidget(portrait_);
    direction->addWidget(landscape_);
    layoutForm->addRow(text({8, 85, "MaConMoNewLabWinOwnTitle9", "方向:"}), direction);
    automatic_ = new QCheckBox(text({7, 71, "LabTriPriSetWinSellTitle5", "自动计算"}), page);
    automatic_->setObjectName("打印设置选择框5");
    layoutForm->addRow(automatic_);
    grid->addLayout(layoutForm, 0, 1);
    std::swap(form, layoutForm);
    for (const Box& b : kLayoutBoxes) addBox(b);
    std::swap(form, layoutForm);
    rowByRow_ = new QRadioButton(text({7, 71, "LabTriPriSetWinOnSelTitle3", "水平方向"}), page);
    rowByRow_->setObjectName("打印设置单选框5");
    columnByColumn_ = new QRadioButton(text({7, 71, "LabTriPriSetWinOnSelTitle4", "垂直方向"}), page);
    columnByColumn_->setObjectName("打印设置单选框6");
    mirror_ = new QCheckBox(text({7, 71, "LabTriPriSetWinSellTitle1", "镜像位置"}), page);
    mirror_->setObjectName("打印设置选择框1");
    auto* orders = new QButtonGroup(page);
    orders->addButton(rowByRow_);
    orders->addButton(columnByColumn_);
    auto* order = new QHBoxLayout;
    order->addWidget(rowByRow_);
    order->addWidget(columnByColumn_);
    order->addWidget(mirror_);
    layoutForm->addRow(text({7, 71, "LabTriPriSetWinLabelTitle25", "排列顺序:"}), order);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{portrait_, landscape_, rowByRow_,
                                                                      columnByColumn_, mirror_, automatic_})
        connect(b, &QAbstractButton::clicked, this, [this] { recompute(true); });
    connect(shape_, &QComboBox::activated, this, [this] { recompute(true); });

    sheetPicture_ = new QLabel(page);
    sheetPicture_->setObjectName("打印设置预览画板");
    sheetPicture_->setFixedSize(kSheetBoardWidth, kSheetBoardHeight);
    grid->addWidget(sheetPicture_, 0, 2, Qt::AlignTop);
    return page;
}

QWidget* NewLabelWizard::buildTemplatePage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    tree_ = new QTreeWidget(page);
    tree_->setObjectName("树型框1");
    tree_->setHeaderHidden(true);
    templates_ = new QListWidget(page);
    templates_->setObjectName("超级列表框1");
    templatePicture_ = new QLabel(page);
    templatePicture_->setObjectName("画板1");
    templatePicture_->setFixedSize(kTemplateBoardWidth, kTemplateBoardHeight);
    row->addWidget(tree_);
    row->addWidget(templates_);
    row->addWidget(templatePicture_, 0, Qt::AlignTop);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { showCategory(); });
    connect(templates_, &QListWidget::currentRowChanged, this, [this] { showTemplatePreview(); });
    connect(templates_, &QListWidget::itemDoubleClicked, this, [this] { openTemplate(); });
    return page;
}

QWidget* NewLabelWizard::buildRecentPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    recent_ = new QListWidget(page);
    recent_->setObjectName("列表框1");
    column->addWidget(recent_);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(text({8, 85, "MaConMoNewLabWinOwnTitle10", "打开(&O)"}), page);
    open->setObjectName("按钮5");
    auto* other = new QPushButton(text({8, 85, "MaConMoNewLabWinOwnTitle11", "其它标签..."}), page);
    other->setObjectName("按钮1");
    buttons->addWidget(open);
    buttons->addWidget(other);
    column->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, [this] { openRecent(); });
    connect(other, &QPushButton::clicked, this, [this] { openOtherFile(); });
    connect(recent_, &QListWidget::itemDoubleClicked, this, [this] { openRecent(); });
    return page;
}

QLineEdit* NewLabelWizard::box(const std::string& name) const { return findChild<QLineEdit*>(q(name)); }

void NewLabelWizard::loadSettings() {
    for (int n = 1; n <= 8; ++n) {
        const std::string path = readSettingVerbatim("Recent file list", std::to_string(n), "");
        if (path.empty() || !recent_->findItems(q(path), Qt::MatchExactly).isEmpty() ||
            !QFileInfo::exists(q(path)))
            continue;
        recent_->addItem(q(path));
    }
    if (recent_->count() > 0) recent_->setCurrentRow(0);
    for (const Box& b : kSizeBoxes) box(b.name)->setText(q(readSetting(b.section, b.key, b.fallback)));
    for (const Box& b : kLayoutBoxes)
        if (*b.key) box(b.name)->setText(q(readSetting(b.section, b.key, b.fallback)));
    shape_->setCurrentIndex(std::clamp(readSettingInt("Newlabel", "shape", "0"), 0, 3));
    const int paper = readSettingInt("Newlabel", "patype", "5");
    paper_->setCurrentIndex(std::clamp(paper, 0, kCustomPaper));
    const bool custom = paper_->currentIndex() == kCustomPaper;
    box("标签页面编辑框5")->setEnabled(custom);
    box("标签页面编辑框4")->setEnabled(custom);
    (readSettingInt("PrintSetting", "PaperDirec", "0") == 0 ? portrait_ : landscape_)->setChecked(true);
    (readSettingInt("PrintSetting", "OrderSun", "0") == 0 ? rowByRow_ : columnByColumn_)->setChecked(true);
    mirror_->setChecked(readSettingInt("PrintSetting", "MirrorLoc", "0") == 1);
    dontShow_->setChecked(readSettingInt("Shownew", "isshow", "0") == 1);
    const PrintLayout& layout = program().currentDocument.printLayout;
    automatic_->setChecked(layout.autoLayout);
    box("打印设置编辑框4")->setText(QString::number(initialWizardRows(sheet(), layout.rows)));
    fillTemplateTree();
    recompute(true);
}

WizardSheet NewLabelWizard::sheet() const {
    WizardSheet w;
    w.labelWidth = number(box("标签页面编辑框1"));
    w.labelHeight = number(box("标签页面编辑框2"));
    w.paperWidth = number(box("标签页面编辑框5"));
    w.paperHeight = number(box("标签页面编辑框4"));
    w.portrait = portrait_->isChecked();
    w.horizontalGap = number(box("打印设置编辑框6"));
    w.verticalGap = number(box("打印设置编辑框7"));
    w.topMargin = number(box("打印设置编辑框8"));
    w.leftMargin = number(box("打印设置编辑框9"));
    w.startPosition = static_cast<int>(number(box("打印设置编辑框10")));
    w.rowByRow = rowByRow_->isChecked();
    w.mirror = mirror_->isChecked();
    return w;
}

void NewLabelWizard::recompute(bool counts) {
    QLineEdit* rows = box("打印设置编辑框4");
    QLineEdit* columns = box("打印设置编辑框5");
    rows->setEnabled(!automatic_->isChecked());
    columns->setEnabled(!automatic_->isChecked());
    WizardCounts c{s(rows->text()), s(columns->text())};
    const bool warn = updateWizardRowsAndColumns(sheet(), automatic_->isChecked(), counts, counts, c);
    rows->setText(q(c.rows));
    columns->setText(q(c.columns));
    if (warn)
        prompts().messageBox(translateText(7, 70, "LabTriPubTriInfo68", kPaperTooSmallWarning),
                             MsgStyle::IconWarning);
    drawSheetPreview();
}

void NewLabelWizard::drawSheetPreview() {
    const int boardW = static_cast<int>(kSheetBoardWidth * kUnitsPerPixel);
    const int boardH = static_cast<int>(kSheetBoardHeight * kUnitsPerPixel);
    const WizardPreview p =
        wizardSheetPreview(sheet(), static_cast<int>(number(box("打印设置编辑框4"))),
                           static_cast<int>(number(box("打印设置编辑框5"))), boardW, boardH);
    QImage image(kSheetBoardWidth, kSheetBoardHeight, QImage::Format_RGB32);
    image.fill(QColor(239, 237, 226));
    QPainter painter(&image);
    painter.scale(1 / kUnitsPerPixel, 1 / kUnitsPerPixel);
    QPen pen(QColor(0, 0, 0x80));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(p.paperLeft, p.paperTop), QPoint(p.paperRight, p.paperBottom)));
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(9 * kUnitsPerPixel));
    painter.setFont(font);
    const int shape = shape_->currentIndex();
    for (const WizardCell& c : p.cells) {
        const QRect r = QRect(QPoint(c.x0, c.y0), QPoint(c.x1, c.y1)).normalized();
        if (shape == 1)
            painter.drawEllipse(r);
        else if (shape == 2)
            painter.drawPolygon(
                QPolygon({QPoint(r.left(), r.center().y()), QPoint(r.center().x(), r.bottom()),
                          QPoint(r.right(), r.center().y()), QPoint(r.center().x(), r.top())}));
        else if (shape == 3)
            painter.drawRoundedRect(r, 8 * kUnitsPerPixel, 8 * kUnitsPerPixel);
        else
            painter.drawRect(r);
        painter.drawText(QPoint((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2 + font.pixelSize()),
                         QString::number(c.number));
    }
    painter.end();
    sheetPicture_->setPixmap(QPixmap::fromImage(image));
}

void NewLabelWizard::fillTemplateTree() {
    tree_->clear();
    auto* demos =
        new QTreeWidgetItem(tree_, {q(translateText(8, 85, "MaConMoNewLabWinPubInfo3", "基本功能演示"))});
    auto* labels =
        new QTreeWidgetItem(tree_, {q(translateText(8, 85, "MaConMoNewLabWinPubInfo4", "标签模板"))});
    const TemplateCategories c = templateCategories(templateLibraryFolder());
    for (const std::string& name : c.demonstrations) new QTreeWidgetItem(demos, {q(name)});
    for (const std::string& name : c.templates) new QTreeWidgetItem(labels, {q(name)});
    demos->setExpanded(true);
    labels->setExpanded(true);
}

void NewLabelWizard::showCategory() {
    templates_->clear();
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->parent()) return;  // a title lists nothing
    for (const std::string& name : templateNames(templateLibraryFolder(), s(item->text(0))))
        templates_->addItem(q(name));
}

std::string NewLabelWizard::selectedTemplatePath() const {
    QTreeWidgetItem* item = tree_->currentItem();
    QListWidgetItem* row = templates_->currentItem();
    if (!item || !item->parent() || !row) return {};
    return templatePath(templateLibraryFolder(), s(item->text(0)), s(row->text()));
}

void NewLabelWizard::showTemplatePreview() {
    const std::string path = selectedTemplatePath();
    QImage board(kTemplateBoardWidth, kTemplateBoardHeight, QImage::Format_RGB32);
    board.fill(QColor(0xC0, 0xC0, 0xC0));
    templatePicture_->setPixmap(QPixmap::fromImage(
        path.empty() ? board : templatePreview(path, kTemplateBoardWidth, kTemplateBoardHeight)));
}

void NewLabelWizard::storeSettings() {
    writeSetting("Shownew", "isshow", dontShow_->isChecked() ? "1" : "0");
    writeSetting("Newlabel", "printype", "0");
    for (const Box& b : kSizeBoxes) writeSetting(b.section, b.key, s(box(b.name)->text()));
    removeSetting("Newlabel", "shapesize");
    writeSetting("Newlabel", "shape", std::to_string(shape_->currentIndex()));
    if (shape_->currentIndex() == 3) writeSetting("Newlabel", "shapesize", "800");
    writeSetting("Newlabel", "patype", std::to_string(paper_->currentIndex()));
    writeSetting("PrintSetting", "PaperDirec", portrait_->isChecked() ? "0" : "1");
    for (const Box& b : kLayoutBoxes)
        if (*b.key) writeSetting(b.section, b.key, s(box(b.name)->text()));
    writeSetting("PrintSetting", "OrderSun", rowByRow_->isChecked() ? "0" : "1");
    writeSetting("PrintSetting", "MirrorLoc", mirror_->isChecked() ? "1" : "0");
}

void NewLabelWizard::finish() {
    if (pages_->currentIndex() == 1 && !selectedTemplatePath().empty()) {
        openTemplate();
        return;
    }
    storeSettings();
    answer(1, {});
}

void NewLabelWizard::openTemplate() {
    const std::string path = selectedTemplatePath();
    if (pages_->currentIndex() == 1 && !path.empty()) answer(2, path);
}

void NewLabelWizard::openRecent() {
    QListWidgetItem* item = recent_->currentItem();
    answer(2, item ? s(item->text()) : std::string());
}

void NewLabelWizard::openOtherFile() {
    FileDialogRequest request;
    request.filter = translateText(7, 70, "LabTriPubTriInfo85", "标签文件(*.kvx)|*.kvx");
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    if (chosen && !chosen->path.empty()) answer(2, chosen->path);
}

void NewLabelWizard::answer(int result, const std::string& path) {
    Program& p = program();
    p.wizardResult = result;
    if (result == 2) p.wizardFilePath = path;
    answered_ = true;
    done(result);
}

void NewLabelWizard::closeEvent(QCloseEvent* event) {
    if (!answered_) program().wizardResult = 0;
    event->accept();
}

int showNewLabelWizard(QWidget* parent) {
    NewLabelWizard wizard(parent);
    program().wizardResult = 0;
    scheduleModalWindowDriver(wizard);
    wizard.exec();
    return program().wizardResult;
}

}  // namespace pelvanto
