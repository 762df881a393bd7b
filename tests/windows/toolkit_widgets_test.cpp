// The toolkit's small widgets: combos and colour pickers whose handlers run
// for the user's choice only, picture buttons showing their state pictures,
// toolbar groups, the font box and the caption drag of frameless windows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/prompts.h"
#include "platform/qt/prompts_qt.h"
#include "windows/caption_drag.h"
#include "windows/colour_picker.h"
#include "windows/combo_box.h"
#include "windows/font_box.h"
#include "windows/picture_button.h"
#include "windows/tool_bar.h"

namespace pelvanto {
namespace {

TEST(ComboBox, OnlyTheUsersChoiceRunsTheHandler) {
    ComboBox box;
    box.addItems({"0.直线", "1.划线", "2.点线"});
    QSignalSpy chosen(&box, &ComboBox::chosen);
    box.setCurrentIndex(2);  // the program fills the list
    EXPECT_EQ(chosen.count(), 0);
    emit box.activated(1);  // what a click or a key in the open list sends
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
}

// The least list width reaches the list whether it is made before or after
// the width is given, and a later width replaces the earlier one.
TEST(ComboBox, TheListOpensAtLeastAsWideAsAsked) {
    ComboBox later;
    later.addItems({"0.直线", "1.划线"});
    later.setLeastListWidth(260);
    later.showPopup();
    EXPECT_EQ(later.view()->minimumWidth(), 260);
    later.hidePopup();

    ComboBox made;
    made.addItems({"0.直线"});
    made.view();  // something asked for its list first
    made.setLeastListWidth(180);
    EXPECT_EQ(made.view()->minimumWidth(), 180);
    made.setLeastListWidth(120);
    EXPECT_EQ(made.view()->minimumWidth(), 120);
}

TEST(ColourPicker, ProgramColoursRaiseNothingAndNoColourIsAnEntry) {
    ColourPicker picker;
    QSignalSpy chosen(&picker, &ColourPicker::colourChosen);
    picker.setColour(0x0000ff);
    EXPECT_EQ(picker.colour(), 0x0000ffu);
    picker.setColour(0x123456);  // outside the list: shown in an entry of its own
    EXPECT_EQ(picker.colour(), 0x123456u);
    const int entries = picker.count();
    picker.setColour(0x654321);  // which a later colour replaces
    EXPECT_EQ(picker.count(), entries);
    picker.setColour(kNoPickerColour);
    EXPECT_EQ(picker.colour(), kNoPickerColour);
    EXPECT_EQ(picker.currentText().toStdString(), "透明");
    EXPECT_EQ(chosen.count(), 0);

    emit picker.activated(picker.findData(static_cast<qlonglong>(0xffffff)));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toUInt(), 0xffffffu);
}

TEST(ColourPicker, TheLastEntryAsksTheColourDialog) {
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    ColourPicker picker;
    picker.setColour(0x00ff00);
    QSignalSpy chosen(&picker, &ColourPicker::colourChosen);
    scripted.answerColour(std::nullopt);
    emit picker.activated(picker.count() - 1);
    EXPECT_EQ(chosen.count(), 0);  // cancelled: the old colour stays
    EXPECT_EQ(picker.colour(), 0x00ff00u);
    scripted.answerColour(0x336699);
    emit picker.activated(picker.count() - 1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(picker.colour(), 0x336699u);
    ASSERT_EQ(scripted.shown().size(), 2u);
    EXPECT_EQ(scripted.shown()[0].colour, 0x00ff00u);  // the dialog starts from the shown colour
}

// A picker draws its swatches at their own size before its list is made
// (the list is made only when it opens), the same as a box whose list was
// made with that icon size; the list opens with it too.
TEST(ColourPicker, SwatchesShowAtTheirSizeBeforeAndAfterTheListIsMade) {
    ColourPicker picker;
    picker.setColour(0x0000ff);
    picker.resize(120, 20);
    EXPECT_TRUE(picker.findChildren<QAbstractItemView*>().isEmpty());
    EXPECT_EQ(itemIconSizeOf(picker), QSize(24, 12));

    QComboBox made;
    for (int i = 0; i < picker.count(); ++i) made.addItem(picker.itemIcon(i), picker.itemText(i));
    made.setIconSize(QSize(24, 12));
    made.setCurrentIndex(picker.currentIndex());
    made.resize(picker.size());
    EXPECT_EQ(picker.grab().toImage(), made.grab().toImage());

    picker.showPopup();
    EXPECT_EQ(picker.view()->iconSize(), QSize(24, 12));
    picker.hidePopup();
    EXPECT_EQ(picker.grab().toImage(), made.grab().toImage());
}

TEST(PictureButton, ShowsThePictureOfItsState) {
    QWidget window;
    auto* button = new PictureButton(&window);
    button->setGeometry(10, 10, 80, 28);
    paintSkinButtonImages(*button, "确定(O)");
    EXPECT_EQ(button->text().toStdString(), "确定(O)");
    const auto picture = [&](PictureButton::State s) { return button->statePicture(s).toImage(); };
    EXPECT_EQ(picture(PictureButton::State::Normal).size(), QSize(80, 28));
    EXPECT_NE(picture(PictureButton::State::Normal), picture(PictureButton::State::Hot));
    EXPECT_NE(picture(PictureButton::State::Normal), picture(PictureButton::State::Pressed));
    EXPECT_NE(picture(PictureButton::State::Normal), picture(PictureButton::State::Disabled));
    // The corners show the board colour the skin stands on.
    EXPECT_EQ(picture(PictureButton::State::Normal).pixelColor(0, 0), kSkinBoardColour);

    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(button->currentState(), PictureButton::State::Normal);
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->currentState(), PictureButton::State::Hot);
    button->setDown(true);
    EXPECT_EQ(button->currentState(), PictureButton::State::Pressed);
    button->setDown(false);
    button->setEnabled(false);
    EXPECT_EQ(button->currentState(), PictureButton::State::Disabled);
    EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_RGB32),
              picture(PictureButton::State::Disabled).convertToFormat(QImage::Format_RGB32));

    button->resize(100, 30);  // the skin follows the size
    EXPECT_EQ(button->statePicture(PictureButton::State::Normal).size(), QSize(100, 30));

    // A mnemonic reads as on the plain buttons: "(&I)" shows "(I)".
    const auto skin = [&](const char* caption) {
        return skinButtonImage({90, 83}, PictureButton::State::Normal, caption, button->font()).toImage();
    };
    EXPECT_EQ(skin("图像(&I)"), skin("图像(I)"));
}

TEST(ToolBar, GroupsKeepAtMostOneButtonPressed) {
    ToolBar bar;
    const int pointer = bar.addButton({}, "选择", ToolBar::ButtonStyle::Group);
    const int text = bar.addButton({}, "文字", ToolBar::ButtonStyle::Group);
    const int gap = bar.addSeparator();
    const int bold = bar.addButton({}, "粗体", ToolBar::ButtonStyle::Toggle);
    EXPECT_EQ(bar.button(gap), nullptr);
    EXPECT_EQ(bar.button(text)->toolTip().toStdString(), "文字");
    EXPECT_EQ(bar.length(), 3 * 23 + 8);
    QSignalSpy clicked(&bar, &ToolBar::buttonClicked);

    bar.setPressed(pointer, true);
    QTest::mouseClick(bar.button(text), Qt::LeftButton);
    EXPECT_TRUE(bar.isPressed(text));
    EXPECT_FALSE(bar.isPressed(pointer));
    bar.setPressed(text, false);  // the program may release the whole group
    EXPECT_FALSE(bar.isPressed(pointer) || bar.isPressed(text));
    QTest::mouseClick(bar.button(bold), Qt::LeftButton);
    EXPECT_TRUE(bar.isPressed(bold));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), bold);

    bar.setUpright(true);
    EXPECT_EQ(bar.button(bold)->geometry().topLeft(), QPoint(0, 2 * 22 + 8));
}

TEST(FontBox, ChoosesThroughThePromptsWithTheColour) {
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    FontBox box;
    FontChoice start;
    start.name = "Arial";
    start.size = 12;
    start.colour = 0x0000ff;
    QSignalSpy chosen(&box, &FontBox::fontChosen);
    box.setChoice(start);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(box.text().toStdString(), "Arial 12");

    scripted.answerFont(std::nullopt);
    EXPECT_FALSE(box.choose());
    EXPECT_EQ(box.choice().name, "Arial");
    FontChoice answer = start;
    answer.name = "宋体";
    answer.bold = true;
    answer.colour = 0x00ff00;
    scripted.answerFont(answer);
    box.click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(box.choice().colour, 0x00ff00u);
    EXPECT_TRUE(box.choice().bold);
    EXPECT_EQ(scripted.shown().back().font.colour, 0x0000ffu);  // the dialog was preset
}

// Answers the modal dialogs that open in turn, each with its own step.
void driveModals(std::vector<std::function<void(QWidget&)>> steps) {
    auto queue = std::make_shared<std::vector<std::function<void(QWidget&)>>>(std::move(steps));
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout,
                     [queue, timer, last = static_cast<QWidget*>(nullptr)]() mutable {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (!modal || modal == last) return;
                         last = modal;
                         auto step = queue->front();
                         queue->erase(queue->begin());
                         if (queue->empty()) timer->deleteLater();
                         // Outside the timer's handler: a step that opens a dialog would keep it from firing.
                         QTimer::singleShot(0, modal, [step, modal] { step(*modal); });
                     });
    timer->start(10);
}

TEST(FontBox, TheQtFontDialogReturnsTheColourToo) {
    QtPrompts qt;
    PromptsGuard guard(qt);
    FontBox box;
    FontChoice start;
    start.name = "Liberation Sans";
    start.size = 10;
    start.colour = 0x0000ff;
    box.setChoice(start);
    driveModals({
        [](QWidget& dialog) {
            dialog.findChild<QPushButton*>("fontColour")->click();  // opens the colour dialog
        },
        [](QWidget& colours) {
            auto* dialog = qobject_cast<QColorDialog*>(&colours);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(0, 255, 0));
            dialog->accept();
        },
        [](QWidget& font) { qobject_cast<QDialog*>(&font)->accept(); },
    });
    ASSERT_TRUE(box.choose());
    EXPECT_EQ(box.choice().colour, 0x00ff00u);
    EXPECT_FLOAT_EQ(box.choice().size, 10.0f);
}

TEST(CaptionDrag, PressOnTheCaptionMovesTheWindow) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 100);
        auto* caption = new QLabel("标题", &window);
        caption->setGeometry(0, 0, 180, 15);
        enableCaptionDrag(*caption);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        // The offscreen platform has no system move, so the window follows the mouse.
        QTest::mousePress(caption, button, {}, QPoint(10, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), caption->mapToGlobal(QPointF(40, 25)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(caption, &move);
        QTest::mouseRelease(caption, button, {}, QPoint(40, 25));
        EXPECT_EQ(window.pos(), start + QPoint(30, 20)) << button;
    }
}

}  // namespace
}  // namespace pelvanto
