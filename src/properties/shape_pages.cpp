// The pages of the drawn shapes: line, curve, circle, rectangle, diamond,
// polygon and filled rectangle. Each is the common field group plus the
// kind's own rows, described as data.
#include "properties/shape_pages.h"

#include "properties/common_fields.h"

namespace pelvanto {
namespace {

using K = ControlKind;

// The names of a page's controls follow one pattern: prefix + "属性编辑框n".
struct Names {
    // Must equal the prefix of the page's controls, since every name below is built from it.
    std::string prefix;
    // Names{"直线"}.edit(4) gives "直线属性编辑框4"; list, picker and label follow the same shape with
    // their own word, and each kind is numbered on its own.
    std::string edit(int n) const { return prefix + "属性编辑框" + std::to_string(n); }
    std::string list(int n) const { return prefix + "属性组合框" + std::to_string(n); }
    std::string picker(int n) const { return prefix + "属性颜色选择器" + std::to_string(n); }
    std::string label(int n) const { return prefix + "属性标签" + std::to_string(n); }
};

// Edits and lists are numbered separately. For the line page, {4, 5, 6, 7, 1, 2, 2, 3} makes width
// 直线属性编辑框1 and height 直线属性编辑框2, but makes the visible and locked lists 直线属性组合框2 and 3, because
// list 1 is the line style.
CommonFieldNames commonNames(const Names& n, std::array<int, 8> edits, std::array<int, 8> labels) {
    // edits: name, description, left, top, width, height, visible list, locked list
    return {n.edit(edits[0]),   n.edit(edits[1]),   n.edit(edits[2]),   n.edit(edits[3]),
            n.edit(edits[4]),   n.edit(edits[5]),   n.list(edits[6]),   n.list(edits[7]),
            n.label(labels[0]), n.label(labels[1]), n.label(labels[2]), n.label(labels[3]),
            n.label(labels[4]), n.label(labels[5]), n.label(labels[6]), n.label(labels[7])};
}

// The three line rows share the numbers 7 and 713 and differ only in caption key, caption, control
// kind and list. The caller gives each row's top and its label and control names.
PageRow lineStyleRow(int top, const std::string& label, const std::string& control) {
    return {top,     label,           "LabTriZixiaTrWinLabelTitle3", 7, 713, "线条类型", K::ComboBox,
            control, &lineStyleList()};
}
PageRow lineWidthRow(int top, const std::string& label, const std::string& control) {
    return {top, label, "LabTriZixiaTrWinLabelTitle4", 7, 713, "线条宽度", K::Edit, control, nullptr, true};
}
PageRow lineColourRow(int top, const std::string& label, const std::string& control) {
    return {top, label, "LabTriZixiaTrWinLabelTitle5", 7, 713, "线条颜色", K::ColourPicker, control};
}
// Builds three rows on consecutive tops starting at kRowTops[row]; only the fill-colour row
// carries the {"noColour", "1"} pair.
std::vector<PageRow> fillRows(int row, const Names& n, std::array<int, 3> labels, const FillTrioNames& f) {
    return {{kRowTops[row],
             n.label(labels[0]),
             "LabTriYuxinTrWinLabelTitle1",
             7,
             715,
             "填充颜色",
             K::ColourPicker,
             f.fillColour,
             nullptr,
             false,
             {{"noColour", "1"}}},
            {kRowTops[row + 1], n.label(labels[1]), "LabTriYuxinTrWinLabelTitle2", 7, 715, "填充底纹",
             K::ComboBox, f.pattern, &fillPatternList()},
            {kRowTops[row + 2], n.label(labels[2]), "LabTriLabPagWinLabelTitle8", 7, 711, "底纹颜色",
             K::ColourPicker, f.patternColour}};
}

// A page of a kind with the common group, an optional line trio and an
// optional fill trio; `Extra` adds the kind's own fields.
template <class T>
class ShapePage : public PanelPage {
  public:
    // An empty line or fill set leaves that trio unbound and unshown.
    ShapePage(PageLayout layout, CommonFieldNames common, std::optional<LineTrioNames> line,
              std::optional<FillTrioNames> fill)
        : PanelPage(std::move(layout)),
          common_(std::move(common)),
          line_(std::move(line)),
          fill_(std::move(fill)) {}

    // Binds the common fields first, then the trios, then the kind's extras. The requires checks
    // drop a trio call at compile time for a kind without lineStyle or fillPattern, so names given
    // for such a kind are ignored.
    void bind(const BindingContext& context) override {
        bindCommonFields<T>(*this, common_, context);
        if constexpr (requires(T t) { t.lineStyle; })
            if (line_) bindLineTrio<T>(*this, *line_, context);
        if constexpr (requires(T t) { t.fillPattern; })
            if (fill_) bindFillTrio<T>(*this, *fill_, context);
        bindExtra(context);
    }

    void showValues() override {
        // The filling object lives until the method returns, so every show call below runs within
        // its scope.
        PanelFilling filling;
        showCommonFields<T>(*this, common_);
        if constexpr (requires(T t) { t.lineStyle; })
            if (line_) showLineTrio<T>(*this, *line_);
        if constexpr (requires(T t) { t.fillPattern; })
            if (fill_) showFillTrio<T>(*this, *fill_);
        showExtra();
        // The label takes the defaults record's name, not the current object's.
        showCurrentObjectLabel(layout_.page, kindDefaults<T>().name);
    }

  protected:
    // These do nothing unless a page overrides them.
    virtual void bindExtra(const BindingContext&) {}
    virtual void showExtra() {}

    CommonFieldNames common_;
    std::optional<LineTrioNames> line_;
    std::optional<FillTrioNames> fill_;
};

// The base and backing names come from the prefix alone. widthBox and heightBox are what
// PropertyPanel::refresh reads to pick its size-box pair on pages 1-11. The rows start with the
// common group, so callers append their own rows after it.
PageLayout layoutFor(int page, const Names& n, int height, const CommonFieldNames& c) {
    PageLayout l;
    l.page = page;
    l.base = n.prefix + "属性底板图片框";
    l.backing = n.prefix + "属性图片框1";
    l.height = height;
    l.widthBox = c.width;
    l.heightBox = c.height;
    l.rows = commonFieldRows(c);
    return l;
}

std::unique_ptr<PanelPage> linePage() {
    const Names n{"直线"};
    // The line width takes edit box 3, the one number the common group leaves free below its name
    // box 4.
    const auto c = commonNames(n, {4, 5, 6, 7, 1, 2, 2, 3}, {2, 4, 5, 9, 1, 3, 10, 11});
    const LineTrioNames line{n.list(1), n.edit(3), n.picker(1)};
    // Page 2, height 200; the kind's own rows take tops 8 to 10 after the common group.
    PageLayout l = layoutFor(2, n, 200, c);
    l.rows.push_back(lineStyleRow(kRowTops[8], n.label(6), line.style));
    l.rows.push_back(lineWidthRow(kRowTops[9], n.label(7), line.width));
    l.rows.push_back(lineColourRow(kRowTops[10], n.label(8), line.colour));
    return std::make_unique<ShapePage<LineObject>>(std::move(l), c, line, std::nullopt);
}

// Adds the smoothness box 曲线属性编辑框4 to the curve's line rows.
class CurvePage : public ShapePage<CurveObject> {
  public:
    using ShapePage::ShapePage;

  protected:
    void bindExtra(const BindingContext& context) override {
        // names_ must match the prefix curvePage uses; a mismatch finds no box and leaves
        // smoothness unbound.
        if (auto* box = control<EditBox>(names_.edit(4))) {
            // Smoothness is a whole number from 1 to 100, cast from the parsed number.
            FieldRule rule = fieldRule(FieldParse::WholeNumber, std::pair{1.0, 100.0}, true);
            bindEditField(*box, context, {rule, kindState<CurveObject>(), [](const ParsedField& f) {
                                              writeKind<CurveObject>([&](CurveObject& r) {
                                                  r.smoothness = static_cast<int32_t>(f.number);
                                              });
                                          }});
        }
    }
    void showExtra() override {
        setBoxText(*this, names_.edit(4), std::to_string(kindDefaults<CurveObject>().smoothness));
    }

  private:
    Names names_{"曲线"};
};

std::unique_ptr<PanelPage> curvePage() {
    const Names n{"曲线"};
    const auto c = commonNames(n, {5, 6, 7, 8, 1, 2, 2, 3}, {2, 4, 9, 10, 1, 3, 11, 12});
    const LineTrioNames line{n.list(1), n.edit(3), n.picker(1)};
    PageLayout l = layoutFor(3, n, 220, c);
    l.rows.push_back(lineStyleRow(kRowTops[8], n.label(5), line.style));
    l.rows.push_back(lineWidthRow(kRowTops[9], n.label(6), line.width));
    // The smoothness row sits between width and colour, which pushes the colour row to top 11.
    l.rows.push_back({kRowTops[10], n.label(7), "LabTriQuxiaTrWinLabelTitle1", 7, 714, "线平滑度", K::Edit,
                      n.edit(4), nullptr, true});
    l.rows.push_back(lineColourRow(kRowTops[11], n.label(8), line.colour));
    return std::make_unique<CurvePage>(std::move(l), c, line, std::nullopt);
}

// Circle, diamond and polygon share one layout: the group, the line trio
// and the fill trio.
template <class T>
std::unique_ptr<PanelPage> outlinePage(int page, const Names& n, std::array<int, 8> edits,
                                       std::array<int, 8> labels, int lineWidthBox) {
    // Circle, diamond and polygon all pass 4 for lineWidthBox and use name box 3. The fill trio
    // uses pickers 2 and 3 and list 2, and its rows take tops 11 to 13.
    const auto c = commonNames(n, edits, labels);
    const LineTrioNames line{n.list(1), n.edit(lineWidthBox), n.picker(1)};
    const FillTrioNames fill{n.picker(2), n.list(2), n.picker(3)};
    PageLayout l = layoutFor(page, n, 260, c);
    l.rows.push_back(lineStyleRow(kRowTops[8], n.label(6), line.style));
    l.rows.push_back(lineWidthRow(kRowTops[9], n.label(7), line.width));
    l.rows.push_back(lineColourRow(kRowTops[10], n.label(8), line.colour));
    for (auto& row : fillRows(11, n, {9, 10, 11}, fill)) l.rows.push_back(row);
    return std::make_unique<ShapePage<T>>(std::move(l), c, line, fill);
}

// Adds the rounded list and the corner-size box, which is enabled only while rounded is set.
class RectanglePage : public ShapePage<RectangleObject> {
  public:
    using ShapePage::ShapePage;

  protected:
    void bindExtra(const BindingContext& context) override {
        const RecordState state = kindState<RectangleObject>();
        // This list is bound by hand instead of through bindListField, so the locked check and the
        // afterStore call are made here. Item 0 of yesNoList sets rounded.
        if (auto* list = control<ComboBox>(n_.list(3)))
            QObject::connect(list, &ComboBox::chosen, list, [this, context](int index) {
                // Unlike the other lists, a locked rectangle keeps even the enabling.
                if (kindDefaults<RectangleObject>().locked) return;
                writeKind<RectangleObject>([&](RectangleObject& r) { r.rounded = index == 0; });
                // The corner box's enabling follows the choice at once, without waiting for
                // showValues.
                showRounded(index == 0);
                // afterStore gets true unless the defaults record is hidden.
                if (context.afterStore) context.afterStore(!kindDefaults<RectangleObject>().hidden);
            });
        if (auto* box = control<EditBox>(n_.edit(4))) {
            // The corner is typed in pixels from 1 to 350 and stored as f.units.
            FieldRule rule = fieldRule(FieldParse::Pixels, std::pair{1.0, 350.0}, true);
            bindEditField(*box, context, {rule, state, [](const ParsedField& f) {
                                              writeKind<RectangleObject>(
                                                  [&](RectangleObject& r) { r.cornerSize = f.units; });
                                          }});
        }
    }
    void showExtra() override {
        const auto& d = kindDefaults<RectangleObject>();
        setListIndex(*this, n_.list(3), d.rounded ? 0 : 1);
        // Shown back in pixels: a cornerSize of 800 at 96 dpi is 800 / 2540 × 96 ≈ 30.2, shown as
        // 30.
        setBoxText(*this, n_.edit(4), std::to_string(panelPixelConverter().unitsToPixels(d.cornerSize)));
        showRounded(d.rounded);
    }

  private:
    // Label 5 is the corner-size caption; it greys while the corner box is disabled.
    void showRounded(bool rounded) {
        setEnabled(*this, n_.edit(4), rounded);
        if (auto* caption = control<QLabel>(n_.label(5)))
            caption->setStyleSheet(rounded ? "color: #000000" : "color: #808080");
    }
    Names n_{"矩形"};
};

std::unique_ptr<PanelPage> rectanglePage() {
    const Names n{"矩形"};
    // Lists 1-3 are line style, fill pattern and rounded, so the visible and locked lists are 4
    // and 5.
    const auto c = commonNames(n, {5, 6, 7, 8, 1, 2, 4, 5}, {2, 4, 12, 13, 1, 3, 15, 16});
    const LineTrioNames line{n.list(1), n.edit(3), n.picker(1)};
    const FillTrioNames fill{n.picker(2), n.list(2), n.picker(3)};
    // Page 5, height 300; the kind's rows run from top 8 to top 15.
    PageLayout l = layoutFor(5, n, 300, c);
    l.rows.push_back(lineStyleRow(kRowTops[8], n.label(6), line.style));
    l.rows.push_back(lineWidthRow(kRowTops[9], n.label(7), line.width));
    l.rows.push_back(lineColourRow(kRowTops[10], n.label(8), line.colour));
    for (auto& row : fillRows(11, n, {9, 10, 11}, fill)) l.rows.push_back(row);
    l.rows.push_back({kRowTops[14], n.label(14), "LabTriJuxinTrWinLabelTitle1", 7, 716, "圆角矩形",
                      K::ComboBox, n.list(3), &yesNoList()});
    l.rows.push_back(pageRow(kRowTops[15], n.label(5), "圆角大小", "LabTriLabPagWinLabelTitle5", 7, 711,
                             K::Edit, n.edit(4), nullptr, true, 2));
    return std::make_unique<RectanglePage>(std::move(l), c, line, fill);
}

// Adds two fill colours and a gradient direction, with no line or fill trio.
class FillPage : public ShapePage<FilledRectangleObject> {
  public:
    using ShapePage::ShapePage;

  protected:
    void bindExtra(const BindingContext& context) override {
        const RecordState state = kindState<FilledRectangleObject>();
        // Each colour goes to its swatch (2 or 3) before it is stored.
        if (auto* picker = control(n_.picker(1)))
            bindColourField(*picker, context, {state, [](uint32_t c) {
                                                   setSwatch(2, c);
                                                   writeKind<FilledRectangleObject>(
                                                       [&](FilledRectangleObject& r) { r.fillColour1 = c; });
                                               }});
        if (auto* picker = control(n_.picker(2)))
            bindColourField(*picker, context, {state, [](uint32_t c) {
                                                   setSwatch(3, c);
                                                   writeKind<FilledRectangleObject>(
                                                       [&](FilledRectangleObject& r) { r.fillColour2 = c; });
                                               }});
        if (auto* list = control<ComboBox>(n_.list(1))) {
            ListField f;
            f.state = state;
            // Direction 0 (不渐变) has no second colour, so picker 2 is disabled for it.
            f.companion = [this](int index) { setEnabled(*this, n_.picker(2), index != 0); };
            f.store = [](int index) {
                writeKind<FilledRectangleObject>(
                    [&](FilledRectangleObject& r) { r.gradientDirection = index; });
            };
            bindListField(*list, context, f);
        }
    }
    void showExtra() override {
        const auto& d = kindDefaults<FilledRectangleObject>();
        setPickerColour(*this, n_.picker(1), d.fillColour1);
        setPickerColour(*this, n_.picker(2), d.fillColour2);
        setListIndex(*this, n_.list(1), d.gradientDirection);
        // Applies the same rule as the list's companion, so a page just shown agrees with one just
        // edited.
        setEnabled(*this, n_.picker(2), d.gradientDirection != 0);
        setSwatch(2, d.fillColour1);
        setSwatch(3, d.fillColour2);
    }

  private:
    Names n_{"填充矩形"};
};

const SharedList& gradientList() {
    // The chosen index is stored unchanged as gradientDirection; 0 is no gradient and 1-8 are the
    // directions.
    static const SharedList list{{"0.不渐变", "1.从上到下", "2.从左到右", "3.从左上到右下", "4.从右上到左下",
                                  "5.从下到上", "6.从右到左", "7.从右下到左上", "8.从左下到右上"},
                                 "LabTriTictxinTrWinZnhboxaText",
                                 7,
                                 719};
    return list;
}

std::unique_ptr<PanelPage> fillPage() {
    const Names n{"填充矩形"};
    // No list goes to a line or fill trio here, so the visible and locked lists are 2 and 3, and
    // list 1 is the direction.
    const auto c = commonNames(n, {3, 4, 5, 6, 1, 2, 2, 3}, {2, 4, 5, 6, 1, 3, 7, 8});
    PageLayout l = layoutFor(8, n, 200, c);
    l.rows.push_back({kRowTops[8], n.label(9), "LabTriTictxinTrWinLabelTitle1", 7, 719, "填充颜色一",
                      K::ColourPicker, n.picker(1)});
    l.rows.push_back({kRowTops[9], n.label(11), "LabTriTictxinTrWinLabelTitle3", 7, 719, "填充颜色二",
                      K::ColourPicker, n.picker(2)});
    l.rows.push_back({kRowTops[10], n.label(10), "LabTriTictxinTrWinLabelTitle2", 7, 719, "渐变方向",
                      K::ComboBox, n.list(1), &gradientList()});
    // Neither trio is given: this kind's colours and direction are bound by bindExtra alone.
    return std::make_unique<FillPage>(std::move(l), c, std::nullopt, std::nullopt);
}

}  // namespace

// Only numbers 2-8 give a page; any other number yields null.
std::unique_ptr<PanelPage> makeShapePage(int number) {
    switch (number) {
        case 2:
            return linePage();
        case 3:
            return curvePage();
        case 4:
            // Circle, diamond and polygon get identical numbering and differ only in prefix and
            // kind.
            return outlinePage<CircleObject>(4, Names{"圆形"}, {3, 5, 6, 7, 1, 2, 3, 4},
                                             {2, 4, 5, 12, 1, 3, 13, 14}, 4);
        case 5:
            return rectanglePage();
        case 6:
            return outlinePage<DiamondObject>(6, Names{"菱形"}, {3, 5, 6, 7, 1, 2, 3, 4},
                                              {2, 4, 5, 12, 1, 3, 13, 14}, 4);
        case 7:
            return outlinePage<PolygonObject>(7, Names{"多边形"}, {3, 5, 6, 7, 1, 2, 3, 4},
                                              {2, 4, 5, 12, 1, 3, 13, 14}, 4);
        case 8:
            return fillPage();
        default:
            return nullptr;
    }
}

}  // namespace pelvanto
