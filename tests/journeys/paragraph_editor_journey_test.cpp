// The in-place paragraph editor at every zoom the zoom box offers: the text
// typed into a new paragraph breaks into the lines the drawing then shows.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "journey_fixture.h"
#include "render/paragraph_objects.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

class ParagraphEditorJourney : public test::Journey {
  protected:
    // The preset chosen from the zoom box's open list with the keyboard.
    void chooseZoom(int row) {
        // Picks the preset from the zoom box's open list by row, as the keyboard would.
        auto* list = w().control<QComboBox>("缩放系数列表组合框");
        ASSERT_NE(list, nullptr);
        chooseFromOpenList(*list, row);
    }
    // Each character as a key press that carries it (Chinese ones too).
    static void typeText(QWidget& target, const QString& text) {
        // Each character is sent as a key event with Key_unknown that carries only the text, so
        // the editor inserts Chinese characters without an input method.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&target, &release);
        }
    }
    static int shownLines(QPlainTextEdit& editor) {
        // ensureBlockLayout lays out each block before lineCount is read, so the count reflects
        // the editor's current width even if it has not been painted; a block without a layout
        // adds 0.
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(editor.document()->documentLayout());
        int lines = 0;
        for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
            if (layout) layout->ensureBlockLayout(b);
            lines += b.layout() ? b.layout()->lineCount() : 0;
        }
        return lines;
    }
    static int drawnLines(const ParagraphObject& p, float zoom) {
        RecordingSurface surface(4000, 4000);
        // Draws the paragraph at the origin onto a recording surface and counts one line for each
        // writeText call.
        drawParagraphObject(surface, p, 0, 0, zoom, 0, 0, program().systemSettings);
        return static_cast<int>(surface.calls("writeText").size());
    }
};

TEST_F(ParagraphEditorJourney, TheEditorBreaksWhereTheDrawingBreaksAtEveryZoom) {
    start();
    auto* list = w().control<QComboBox>("缩放系数列表组合框");
    ASSERT_NE(list, nullptr);
    // Latin letters, digits and Chinese together, long enough that the editor must wrap it onto
    // more than one line.
    const QString text = QStringLiteral("Pelvanto 标签 12345 条码标签设计软件打印测试段落文字换行检查");
    const LabelDocument& d = program().currentDocument;
    for (int row = 0; row < list->count(); ++row) {
        // The item data holds the percent, for example 150, which becomes a zoom of 1.5 for the
        // drawing.
        const int percent = list->itemData(row).toInt();
        SCOPED_TRACE(std::to_string(percent) + "%");
        chooseZoom(row);
        ASSERT_EQ(w().control<QLineEdit>("缩放编辑框")->text().toStdString(), std::to_string(percent) + "%");
        // The drag is expected to leave a new paragraph with its editor open, as the checks that
        // follow require.
        drawWithTool(9, at(2, 2), at(24, 12));
        auto* editor = canvas().findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        typeText(*editor, text);
        settle();
        const int shown = shownLines(*editor);
        // A click far from the paragraph closes the editor and stores the typed text in the
        // document.
        clickAt(QPoint(canvas().width() - 40, canvas().height() - 40));
        ASSERT_FALSE(editor->isVisible());
        ASSERT_FALSE(d.paragraphs.empty());
        const ParagraphObject& made = d.paragraphs.back();
        ASSERT_EQ(made.content, text.toStdString());
        EXPECT_GT(shown, 1);
        EXPECT_EQ(shown, drawnLines(made, percent / 100.0f));
        // Undo removes this zoom's paragraph, so each row draws a fresh one and paragraphs.back()
        // is always the one just typed.
        trigger("编辑(&E)/撤消(&U)");
    }
}

}  // namespace
}  // namespace pelvanto
