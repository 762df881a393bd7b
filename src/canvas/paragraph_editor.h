// The in-place paragraph editor 段落内容写字板: a plain-text editor laid over
// a paragraph's box on the canvas in the paragraph's font times the zoom; a
// new paragraph's text shows in the font the paragraph will be made with.
#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "canvas/canvas_view.h"

namespace pelvanto {

class ParagraphEditor final : public QPlainTextEdit, public ParagraphEditorView {
    Q_OBJECT
  public:
    explicit ParagraphEditor(QWidget* canvas);

    // Every change of the text while the editor is in use.
    std::function<void()> textEdited;

    void place(int32_t left, int32_t top, int32_t right, int32_t bottom, const SurfaceFont& font,
               Colour textColour) override;
    void hideEditor() override;
    void box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const override;
    std::string text() const override;
    void setText(const std::string& text) override;
    std::string tag() const override { return tag_; }
    void setTag(const std::string& tag) override { tag_ = tag; }

  private:
    std::string tag_;
    bool filling_ = false;
};

}  // namespace pelvanto
