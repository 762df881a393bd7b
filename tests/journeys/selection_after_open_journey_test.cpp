// After any run of opening, closing, making and reopening labels (the file
// dialog, the recent list, the wizard, a file that is gone or damaged, the
// save question answered each way, undo and redo between), the designer
// still selects what the user clicks: the object list holds one entry per
// object and the page, a click at an object's centre selects that object
// alone and the list, the panel and the status bar name it, and Select all
// selects exactly the objects the canvas shows.
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "platform/numbers.h"
#include "properties/panel_rules.h"
#include "properties/property_panel.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

// An object of the current document as the walk looks at it.
struct Placed {
    int32_t typeCode = 0;
    size_t index = 0;  // in its kind's list
    std::string name;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool hidden = false;
};

std::vector<Placed> placedObjects() {
    std::vector<Placed> placed;
    forEachObjectList(program().currentDocument, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& o = list[i];
            placed.push_back({T::kTypeCode, i, o.name, std::min(o.x1, o.x2), std::min(o.y1, o.y2),
                              std::max(o.x1, o.x2), std::max(o.y1, o.y2), o.hidden});
        }
    });
    return placed;
}

bool inBox(const Placed& o, double x, double y) { return x >= o.x1 && x <= o.x2 && y >= o.y1 && y <= o.y2; }

class SelectionAfterOpenJourney : public test::Journey {
  protected:
    // Four objects, a data source among them, as a user saves them: the
    // text-source sample with a rectangle drawn beside its text.
    std::string fourObjectLabel(const std::string& name) {
        std::ofstream(path("parts.txt")) << "A-1\nA-2\n";
        LabelDocument d = textSourceLabel(path("parts.txt"), 1, 1);
        RectangleObject r;
        r.name = "矩形1";
        r.x1 = 55, r.y1 = 40, r.x2 = 75, r.y2 = 50;
        r.width = 20, r.height = 10;
        r.layer = r.sequenceNumber = ++d.page.layerCount;
        d.rectangles.push_back(r);
        const std::string file = path(name);
        EXPECT_TRUE(writeLabelFile(d, file));
        return file;
    }

    bool labelShown() {
        QWidget* area = w().control("工作底板");
        return area && area->isVisible();
    }

    QComboBox& objectList() { return *w().control<QComboBox>("对象组件组合框"); }

    std::string statusText() {
        auto* label = w().control<QLabel>("打印机标签");
        return label ? label->text().toStdString() : std::string();
    }

    // The paper of the label where no object lies, if there is any.
    std::optional<QPointF> emptyPaper() {
        const std::vector<Placed> placed = placedObjects();
        const LabelPage& page = program().currentDocument.page;
        const double width = textToNumber(page.labelWidth), height = textToNumber(page.labelHeight);
        for (double y = 1; y < height; y += 2)
            for (double x = 1; x < width; x += 2) {
                // Clear of every box by two millimetres (a line is hit near it).
                const bool clear = std::none_of(placed.begin(), placed.end(), [&](const Placed& o) {
                    return x >= o.x1 - 2 && x <= o.x2 + 2 && y >= o.y1 - 2 && y <= o.y2 + 2;
                });
                if (clear) return QPointF(x, y);
            }
        return std::nullopt;
    }

    // The one selection the views show is `o` (or the page).
    void expectViewsName(const Placed* o, const std::string& step) {
        const int32_t type = o ? o->typeCode : ObjectType::LabelPage;
        ASSERT_NE(propertyPanel(), nullptr);
        EXPECT_EQ(propertyPanel()->tabs().currentIndex(), panelPageOfType(type))
            << step << ": the panel's page";
        if (o) {
            EXPECT_TRUE(objectList().currentText().startsWith(QString::fromStdString(o->name)))
                << step << ": the object list names " << objectList().currentText().toStdString();
            EXPECT_NE(statusText().find(o->name), std::string::npos)
                << step << ": the status bar says " << statusText();
        } else {
            EXPECT_EQ(objectList().currentIndex(), objectList().count() - 1)
                << step << ": the object list names " << objectList().currentText().toStdString();
        }
    }

    // What the user sees holds together after `step`: the list, a click on
    // each object, a click on the paper and Select all.
    void expectSelectionHolds(const std::string& step) {
        SCOPED_TRACE(step);
        settle();
        if (!labelShown()) return;
        const std::vector<Placed> placed = placedObjects();
        const LabelDocument& d = program().currentDocument;
        EXPECT_EQ(program().objectList.count(), static_cast<int>(placed.size()) + 1)
            << "the object list holds an entry for each object and the page";
        EXPECT_EQ(objectList().count(), program().objectList.count()) << "the list shown is the list kept";
        EXPECT_EQ(d.page.layerCount, static_cast<int32_t>(placed.size())) << "one layer for each object";
        std::vector<int32_t> layers;
        forEachObjectList(d, [&](const auto& list) {
            for (const auto& o : list) {
                layers.push_back(o.layer);
                EXPECT_EQ(o.sequenceNumber, o.layer) << o.name;
            }
        });
        std::sort(layers.begin(), layers.end());
        for (size_t k = 0; k < layers.size(); ++k) EXPECT_EQ(layers[k], static_cast<int32_t>(k) + 1);
        expectCanvasShowsTheDocument(step);

        for (const Placed& o : placed) {
            if (o.hidden) continue;
            const double cx = (o.x1 + o.x2) / 2, cy = (o.y1 + o.y2) / 2;
            // An object whose centre another covers is found under the other.
            const bool covered = std::any_of(placed.begin(), placed.end(), [&](const Placed& other) {
                return &other != &o && inBox(other, cx, cy);
            });
            if (covered) continue;
            clickAt(at(cx, cy));
            const std::string what = "a click on " + o.name;
            int selected = 0;
            bool itself = false;
            forEachObjectList(d, [&](const auto& list) {
                using T = typename std::decay_t<decltype(list)>::value_type;
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].selected) {
                        ++selected;
                        itself = itself || (T::kTypeCode == o.typeCode && i == o.index);
                    }
            });
            EXPECT_TRUE(itself && selected == 1)
                << what << " selects " << selected << " objects, itself " << (itself ? "among them" : "not");
            EXPECT_EQ(program().objectSelected, 1) << what;
            expectViewsName(&o, what);
        }
        const std::optional<QPointF> paper = emptyPaper();
        if (paper) {
            clickAt(at(paper->x(), paper->y()));
            EXPECT_EQ(program().objectSelected, 0) << "a click on the paper";
            expectViewsName(nullptr, "a click on the paper");
        }
        if (!placed.empty()) {
            trigger("编辑(&E)/全选(&A)");
            size_t selected = 0;
            forEachObjectList(d, [&](const auto& list) {
                for (const auto& o : list) selected += o.selected ? 1 : 0;
            });
            EXPECT_EQ(selected, placed.size()) << "Select all";
            if (placed.size() > 1) expectViewsName(nullptr, "Select all");
            expectCanvasShowsTheDocument(step + ", then Select all");
            if (paper) clickAt(at(paper->x(), paper->y()));
        }
    }

    // The pointer left resting on the centre of the object it selected, as
    // after a click; the next command comes from the keyboard or the menu.
    void selectAndRest(size_t which) {
        const std::vector<Placed> placed = placedObjects();
        if (placed.empty()) return;
        const Placed& o = placed[which % placed.size()];
        const QPoint centre = at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
        clickAt(centre);
        hover(centre + QPoint(1, 0));
        hover(centre);
        settle();
    }

    void triggerIfEnabled(const std::string& item) {
        QAction* a = w().menuItem(item);
        if (a && a->isEnabled() && a->isVisible()) trigger(item);
    }
};

// The pointer rests on the centre of the object just selected (its move
// handle) when a command from the keyboard or the menu ends that selection:
// another label opened, the recent list, Close and Open, a new label, undo,
// another label opened while a polygon is being placed. The next clicks
// (the first one made without a move of the pointer) on the label that then shows select what they fall on,
// the paper deselects, and Ctrl+D after Select all and a click on the paper deletes nothing (it took every
// object away, the views naming the data source, while a click found the handle of an object no longer
// selected).
TEST_F(SelectionAfterOpenJourney, ClicksSelectAfterACommandEndsTheSelectionUnderThePointer) {
    const std::string four = fourObjectLabel("four.kvx");
    const std::string other = fourObjectLabel("other.kvx");
    start();
    struct Road {
        const char* what;
        std::function<void()> step;
    };
    const std::vector<Road> roads = {
        {"another label opened (Ctrl+O)",
         [&] {
             prompts.answerMessage(MsgAnswer::No).answerFile(other);
             key(Qt::Key_O, Qt::ControlModifier);
         }},
        {"the recent list",
         [&] {
             prompts.answerMessage(MsgAnswer::No);
             trigger("标签(&F)/最近文件2");
             ASSERT_EQ(program().currentDocument.info.filePath, other);
         }},
        {"Close, then Open",
         [&] {
             prompts.answerMessage(MsgAnswer::No);
             trigger("标签(&F)/关闭(&C)");
             prompts.answerFile(other);
             trigger("标签(&F)/打开(&O)");
         }},
        {"a new label from the wizard, then Open",
         [&] {
             prompts.answerMessage(MsgAnswer::No);
             whenWindowOpens([](QWidget& wizard) {
                 click(wizard, "新建标签_按钮");
                 click(wizard, "按钮2");  // OK
             });
             trigger("标签(&F)/新建(&N)");
             prompts.answerFile(other);
             trigger("标签(&F)/打开(&O)");
         }},
        {"undo of the rectangle drawn", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"a polygon begun, then another label opened (Ctrl+O)",
         [&] {
             clickToolbar("对象工具栏", 7);
             clickAt(at(40, 50));
             clickAt(at(50, 52));
             prompts.answerMessage(MsgAnswer::No).answerFile(other);
             key(Qt::Key_O, Qt::ControlModifier);
         }},
    };
    for (const Road& road : roads) {
        for (const size_t rested : {size_t{0}, size_t{2}}) {  // the barcode, the rectangle drawn
            const std::string what =
                std::string(road.what) + ", the pointer on object " + std::to_string(rested);
            SCOPED_TRACE(what);
            prompts.clear();
            prompts.answerMessage(MsgAnswer::No).answerFile(four);
            trigger("标签(&F)/打开(&O)");
            drawWithTool(5, at(60, 5), at(70, 12));
            selectAndRest(rested);
            prompts.clear();
            road.step();
            ASSERT_TRUE(labelShown());
            // A click as the pointer rests, with no move before it: the text.
            const TextObject& text = program().currentDocument.texts.at(0);
            const QPoint onText = at((text.x1 + text.x2) / 2, (text.y1 + text.y2) / 2);
            mouse(QEvent::MouseButtonPress, onText);
            mouse(QEvent::MouseButtonRelease, onText);
            settle();
            EXPECT_TRUE(program().currentDocument.texts.at(0).selected) << "a click without a move";
            EXPECT_EQ(objectCount(program().currentDocument), 4) << "the objects of the label now open";
            expectSelectionHolds(what);
            trigger("编辑(&E)/全选(&A)");
            clickAt(at(88, 3));  // the paper
            const int objects = objectCount(program().currentDocument);
            key(Qt::Key_D, Qt::ControlModifier);
            EXPECT_EQ(objectCount(program().currentDocument), objects) << "Ctrl+D with nothing selected";
        }
    }
}

// Select all selects the four objects and none is the one the user chose:
// the panel, the object list and the status bar name the page (not the data
// source, the last object Select all takes), also once a nudge, its undo and
// its redo have told the views of the selection again, and after Invert; an
// object the user then picks out is named.
TEST_F(SelectionAfterOpenJourney, SelectAllNamesThePageUntilTheUserPicksAnObject) {
    start({fourObjectLabel("four.kvx")});
    ASSERT_EQ(objectCount(program().currentDocument), 4);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"Select all", [&] { key(Qt::Key_A, Qt::ControlModifier); }},
        {"a nudge to the right", [&] { key(Qt::Key_Right); }},
        {"undo", [&] { trigger("编辑(&E)/撤消(&U)"); }},
        {"redo", [&] { trigger("编辑(&E)/重复(&R)"); }},
        {"Invert after a click on the paper",
         [&] {
             clickAt(at(88, 3));
             trigger("编辑(&E)/反选(&E)");
         }},
        {"a nudge after Invert", [&] { key(Qt::Key_Left); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        int selected = 0;
        forEachObjectList(program().currentDocument, [&](const auto& list) {
            for (const auto& o : list) selected += o.selected ? 1 : 0;
        });
        EXPECT_EQ(selected, 4) << what;
        expectViewsName(nullptr, what);
        EXPECT_EQ(program().currentObjectType, ObjectType::LabelPage) << what;
    }
    // A rubber band round them all is the user's choice: the last object it
    // takes (the data source, as Select all's last) is the current one.
    clickAt(at(88, 3));
    drag(at(1, 1), at(89, 54));
    const DataSourceObject& source = program().currentDocument.dataSources.at(0);
    ASSERT_TRUE(program().multipleSelection);
    const Placed named{ObjectType::DataSource, 0, source.name};
    expectViewsName(&named, "a rubber band round every object");
    // So is a Shift-click that takes the data source out of Select all's
    // selection and a second one that adds it again.
    key(Qt::Key_A, Qt::ControlModifier);
    const QPoint onSource = at((source.x1 + source.x2) / 2, (source.y1 + source.y2) / 2);
    clickAt(onSource, Qt::ShiftModifier);
    ASSERT_FALSE(source.selected);
    clickAt(onSource, Qt::ShiftModifier);
    ASSERT_TRUE(source.selected && program().multipleSelection);
    expectViewsName(&named, "the data source added again with Shift after Select all");
}

// Select all of a label's one object, then a click on the paper: nothing is
// selected (the object stayed marked in the document, unseen on the canvas,
// and the next repaint made it the selection again for Ctrl+D to delete).
TEST_F(SelectionAfterOpenJourney, APaperClickAfterSelectAllOfOneObjectLeavesNothingSelected) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.rectangles.size(), 1u);
    clickAt(at(60, 40));  // the paper
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(d.rectangles[0].selected);
    clickAt(at(60, 40));
    EXPECT_FALSE(d.rectangles[0].selected);
    expectCanvasShowsTheDocument("the paper after Select all");
    expectViewsName(nullptr, "the paper after Select all");
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(d.rectangles.size(), 1u) << "Ctrl+D with nothing selected";
}

// A label whose file numbers its layers wrongly (a layer count that is not
// the number of objects, a layer above the count, two objects on one layer,
// a layer of 0 or below, a sequence number apart from its layer) opens with
// every object drawn, listed and selected by a click on it, and Select all
// takes exactly them.
TEST_F(SelectionAfterOpenJourney, ALabelWithDamagedLayerNumbersOpensWithEveryObjectSelectable) {
    struct Damage {
        const char* what;
        std::function<void(LabelDocument&)> apply;
    };
    const auto onLayer = [](auto& o, int32_t layer) { o.layer = o.sequenceNumber = layer; };
    const std::vector<Damage> damages = {
        {"a layer count of 0", [](LabelDocument& d) { d.page.layerCount = 0; }},
        {"a layer count above the objects", [](LabelDocument& d) { d.page.layerCount = 7; }},
        {"a layer above the count", [&](LabelDocument& d) { onLayer(d.rectangles[0], 9); }},
        {"two objects on one layer", [&](LabelDocument& d) { onLayer(d.rectangles[0], d.texts[0].layer); }},
        {"a layer of 0", [&](LabelDocument& d) { onLayer(d.rectangles[0], 0); }},
        {"a layer below 0", [&](LabelDocument& d) { onLayer(d.barcodes[0], -5); }},
        {"a sequence number of 0", [](LabelDocument& d) { d.rectangles[0].sequenceNumber = 0; }},
        {"a sequence number apart from its layer",
         [](LabelDocument& d) { d.barcodes[0].sequenceNumber = 3; }},
    };
    start();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const std::string file = fourObjectLabel("damaged.kvx");
        LabelDocument d;
        ASSERT_TRUE(readLabelFile(file, d));
        damage.apply(d);
        ASSERT_TRUE(writeLabelFile(d, file));
        prompts.clear();
        trigger("标签(&F)/关闭(&C)");
        prompts.answerFile(file);
        trigger("标签(&F)/打开(&O)");
        ASSERT_EQ(program().currentDocument.info.filePath, file) << "the label did not open";
        ASSERT_EQ(objectCount(program().currentDocument), 4);
        expectSelectionHolds(damage.what);
    }
}

// The steps of the walk, each as the user takes it.
enum class Step {
    OpenFour,
    OpenSample,
    OpenSaved,
    OpenGone,
    OpenDamaged,
    OpenCancelled,
    Recent,
    NewInWizard,
    Close,
    Undo,
    Redo,
    Draw,
    SaveAs,
    Count
};

const char* stepName(Step s) {
    switch (s) {
        case Step::OpenFour:
            return "open the four-object label";
        case Step::OpenSample:
            return "open a sample";
        case Step::OpenSaved:
            return "open the label saved";
        case Step::OpenGone:
            return "open a label that is gone";
        case Step::OpenDamaged:
            return "open a file cut short";
        case Step::OpenCancelled:
            return "the open dialog cancelled";
        case Step::Recent:
            return "the first recent label";
        case Step::NewInWizard:
            return "a new label from the wizard";
        case Step::Close:
            return "close";
        case Step::Undo:
            return "undo";
        case Step::Redo:
            return "redo";
        case Step::Draw:
            return "draw a rectangle";
        case Step::SaveAs:
            return "save as";
        case Step::Count:
            break;
    }
    return "?";
}

// A walk of a fixed seed over the steps, the save question answered in turn
// Yes, No and Cancel, the pointer left on the object last clicked before
// half of the steps; after each step the selection holds.
TEST_F(SelectionAfterOpenJourney, AWalkOfOpensClosesAndNewLabelsKeepsClicksSelecting) {
    ASSERT_TRUE(writeSampleLabels(folder()));
    const std::string four = fourObjectLabel("four.kvx");
    const std::string saved = path("saved.kvx");
    const std::string cut = path("cut.kvx");
    {
        std::ifstream in(four, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const std::vector<std::string> samples = {path("text-source.kvx"), path("serial-barcodes.kvx"),
                                              path("command-line-values.kvx")};
    start();
    std::mt19937 random(20261218);
    int answerTurn = 0;
    const auto answerSaveQuestion = [&] {
        prompts.clear();
        if (program().documentModified != 1) return;
        const int turn = answerTurn++ % 3;
        if (turn == 0) prompts.answerMessage(MsgAnswer::Yes).answerFile(saved).answerMessage(MsgAnswer::Ok);
        if (turn == 1) prompts.answerMessage(MsgAnswer::No);
        if (turn == 2) prompts.answerMessage(MsgAnswer::Cancel);
    };
    const auto open = [&](const std::optional<std::string>& file) {
        answerSaveQuestion();
        if (file) prompts.answerFile(*file).answerMessage(MsgAnswer::Ok);
        triggerIfEnabled("标签(&F)/打开(&O)");
    };
    std::string trail;
    for (int n = 0; n < 60 && !HasFailure(); ++n) {
        if (random() % 2 == 0 && labelShown()) {
            const size_t which = random();
            selectAndRest(which);
            trail += "\n  select an object, the pointer left on it";
        }
        const auto step = static_cast<Step>(random() % static_cast<unsigned>(Step::Count));
        trail += std::string("\n  ") + stepName(step);
        switch (step) {
            case Step::OpenFour:
                open(four);
                break;
            case Step::OpenSample:
                open(samples[random() % samples.size()]);
                break;
            case Step::OpenSaved:
                open(saved);
                break;
            case Step::OpenGone:
                open(path("gone.kvx"));
                break;
            case Step::OpenDamaged:
                open(cut);
                break;
            case Step::OpenCancelled:
                open(std::nullopt);
                break;
            case Step::Recent:
                answerSaveQuestion();
                prompts.answerMessage(MsgAnswer::Ok);
                triggerIfEnabled("标签(&F)/最近文件1");
                break;
            case Step::NewInWizard:
                answerSaveQuestion();
                whenWindowOpens([](QWidget& wizard) {
                    click(wizard, "新建标签_按钮");
                    click(wizard, "按钮2");  // OK
                });
                triggerIfEnabled("标签(&F)/新建(&N)");
                windowsNotOpened();
                break;
            case Step::Close:
                answerSaveQuestion();
                triggerIfEnabled("标签(&F)/关闭(&C)");
                break;
            case Step::Undo:
                triggerIfEnabled("编辑(&E)/撤消(&U)");
                break;
            case Step::Redo:
                triggerIfEnabled("编辑(&E)/重复(&R)");
                break;
            case Step::Draw:
                if (labelShown()) {
                    const double x = 5 + random() % 60, y = 5 + random() % 30;
                    drawWithTool(5, at(x, y), at(x + 8, y + 6));
                }
                break;
            case Step::SaveAs:
                prompts.clear();
                prompts.answerFile(saved).answerMessage(MsgAnswer::Ok);
                triggerIfEnabled("标签(&F)/另存为(&A)");
                break;
            case Step::Count:
                break;
        }
        expectSelectionHolds("after:" + trail);
    }
}

}  // namespace
}  // namespace pelvanto
