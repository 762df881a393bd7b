#pragma once
// One page of the property panel as data: its base picture box, the rows of
// caption and control, the lists it carries and the size-box pair. A page
// class adds its bindings and its value routine.
#include <QWidget>
#include <string>
#include <vector>

#include "properties/field_binding.h"
#include "properties/shared_lists.h"
#include "windows/window_definition.h"

namespace pelvanto {

// One row: a caption label at x 0 (95 × 16) and a control at x 96.
struct PageRow {
    int top = 0;
    std::string label;
    std::string key;
    int module = 7, window = 711;
    std::string caption;
    ControlKind kind = ControlKind::Edit;
    std::string control;
    const SharedList* list = nullptr;  // the shared list a list row carries
    bool spin = false;                 // edit box with spin arrows (75 wide)
    ControlProperties properties = {};
    int blanks = 0;  // leading blanks of the caption
    int left = 96;   // the control's left edge
    int width = 0;   // 0: 94, or 75 with spin arrows
};

// A row whose label control is `label`; `blanks` leading blanks go before its caption.
PageRow pageRow(int top, std::string label, const char* caption, const std::string& key, int module,
                int window, ControlKind kind, std::string control, const SharedList* shared, bool spin,
                int blanks);
// The "…" button at the right end of the row at `top`.
PageRow pageButton(int top, const std::string& name);

// The name of the frame template of page `page` (0 the label page): "界面外形框1" …
std::string frameTemplateName(int page);

struct PageLayout {
    int page = 0;
    std::string base;     // the base picture box ("直线属性底板图片框")
    std::string backing;  // the picture box on it ("直线属性图片框1")
    int height = 200;
    std::string widthBox, heightBox;  // the size-box pair; empty: not set
    std::vector<PageRow> rows;
};

class PanelPage {
  public:
    explicit PanelPage(PageLayout layout) : layout_(std::move(layout)) {}
    virtual ~PanelPage() = default;
    PanelPage(const PanelPage&) = delete;
    PanelPage& operator=(const PanelPage&) = delete;

    // Builds the base picture box and the rows into `tabPage`, untranslated.
    void build(QWidget& tabPage);
    // Every caption and shared-list item through translateText, once per run.
    virtual void translateCaptions();
    virtual void bind(const BindingContext& context) = 0;
    // The value routine: shows the kind's defaults record.
    virtual void showValues() = 0;

    const PageLayout& layout() const { return layout_; }
    QWidget* base() const { return base_; }
    template <class T = QWidget>
    T* control(const std::string& name) const {
        return base_ ? findControl<T>(*base_, name) : nullptr;
    }

  protected:
    PageLayout layout_;
    QWidget* base_ = nullptr;
};

// Rows of the common field group at the standard tops, with this page's
// control names; pages append their own rows.
struct CommonFieldNames {
    std::string name, description, left, top, width, height, visible, locked;
    std::string nameLabel, descriptionLabel, leftLabel, topLabel, widthLabel, heightLabel, visibleLabel,
        lockedLabel;
};
std::vector<PageRow> commonFieldRows(const CommonFieldNames& names);

// Standard row tops of the pages (17 or 18 pixels apart).
inline constexpr int kRowTops[] = {0,   17,  35,  52,  69,  86,  103, 120, 138, 155, 172, 189,
                                   206, 224, 241, 258, 275, 292, 310, 327, 344, 361, 378, 396};

}  // namespace pelvanto
