#include "canvas/paragraph_editor.h"

#include <cmath>

#include "canvas/design_canvas.h"
#include "core/object_factory.h"
#include "core/program.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

QColor colourOf(Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

// The font and colour a paragraph made from the editor now is drawn in: a
// new paragraph starts from the built-in defaults, whatever the defaults
// record held (nothing at all before the first paragraph).
void takeNewParagraphFont(SurfaceFont& font, Colour& textColour) {
    const ParagraphObject made = newParagraphDefaults();
    const DesignView& view = designView();
    font = paragraphEditorFont(made, view.zoom ? view.zoom() : 1.0f);
    textColour = made.textColour;
}

}  // namespace

SurfaceFont paragraphEditorFont(const ParagraphObject& paragraph, double zoom) {
    SurfaceFont font;
    font.face = paragraph.fontName;
    font.sizePoints = static_cast<double>(paragraph.fontSize) * zoom;
    font.bold = paragraph.bold;
    font.italic = paragraph.italic;
    font.underline = paragraph.underline;
    font.strikeOut = paragraph.strikeOut;
    return font;
}

ParagraphEditor::ParagraphEditor(QWidget* canvas) : QPlainTextEdit(canvas) {
    setObjectName(QStringLiteral("段落内容写字板"));
    setFrameStyle(QFrame::NoFrame);
    // The drawing breaks a paragraph's lines at any character where the box
    // is full, from its left edge: the editor breaks its lines the same way,
    // over the whole box, so the text keeps its lines when it is committed.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setGeometry(0, 0, 0, 0);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_ && textEdited) textEdited();
    });
}

void ParagraphEditor::place(int32_t left, int32_t top, int32_t right, int32_t bottom,
                            const SurfaceFont& given, Colour givenColour) {
    SurfaceFont font = given;
    Colour textColour = givenColour;
    if (tag_ == "new") takeNewParagraphFont(font, textColour);
    QFont f(QString::fromStdString(font.face));
    f.setPointSizeF(font.sizePoints > 0 ? font.sizePoints : 1.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    setFont(f);
    // Black text on light grey while it is being typed, as the designer shows it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, colourOf(textColour));
    palette.setColor(QPalette::Base, QColor(234, 234, 234));
    setPalette(palette);
    const int x = DesignCanvas::unitsToPixelsX(left), y = DesignCanvas::unitsToPixelsY(top);
    setGeometry(x, y, DesignCanvas::unitsToPixelsX(right) - x, DesignCanvas::unitsToPixelsY(bottom) - y);
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

void ParagraphEditor::hideEditor() {
    hide();
    if (parentWidget() != nullptr) parentWidget()->setFocus(Qt::OtherFocusReason);
}

void ParagraphEditor::box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
    const QRect r = geometry();
    left = DesignCanvas::pixelsToUnitsX(r.x());
    top = DesignCanvas::pixelsToUnitsY(r.y());
    right = DesignCanvas::pixelsToUnitsX(r.x() + r.width());
    bottom = DesignCanvas::pixelsToUnitsY(r.y() + r.height());
}

std::string ParagraphEditor::text() const { return toPlainText().toStdString(); }

void ParagraphEditor::setText(const std::string& text) {
    filling_ = true;
    setPlainText(QString::fromStdString(text));
    filling_ = false;
    if (text.empty() && tag_.empty()) setGeometry(0, 0, 0, 0);
}

}  // namespace pelvanto
