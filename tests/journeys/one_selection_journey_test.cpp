// One selection, five views: after each road that sets what is selected (a
// click on a guide line, a rubber band, a choice in the object list, Select
// all, undo and redo) the canvas, the object list, the property panel's
// page, the position bar and the status bar all name the same thing; so
// after a delete from the menu and its undo.
#include <QLabel>
#include <QLineEdit>

#include "journey_fixture.h"
#include "platform/numbers.h"
#include "properties/panel_rules.h"
#include "properties/property_panel.h"

namespace pelvanto {
namespace {

// What the user expects the views to name: an object by its name, kind and
// left edge, a guide line by its place, the page, or several objects.
struct Named {
    enum Kind { Object, GuideLine, Page, Several } kind;
    std::string name;      // the object's name
    int32_t typeCode = 0;  // the object's kind
    float left = 0;        // the object's left edge, the upright guide line's place
};

class OneSelectionJourney : public test::Journey {
  protected:
    std::string text(const char* control) {
        if (auto* label = w().control<QLabel>(control)) return label->text().toStdString();
        if (auto* edit = w().control<QLineEdit>(control)) return edit->text().toStdString();
        ADD_FAILURE() << control;
        return {};
    }

    void expectViewsName(const Named& n, const std::string& road) {
        SCOPED_TRACE(road);
        expectCanvasShowsTheDocument(road);
        auto* list = w().control<QComboBox>("对象组件组合框");
        ASSERT_NE(list, nullptr);
        const std::string entry = list->currentText().toStdString();
        const bool onObject = n.kind == Named::Object;
        const int32_t pageType = onObject ? n.typeCode : ObjectType::LabelPage;
        if (onObject)
            EXPECT_EQ(entry.rfind(n.name, 0), 0u) << "the object list names " << entry;
        else
            EXPECT_EQ(list->currentIndex(), list->count() - 1) << "the object list names " << entry;
        ASSERT_NE(propertyPanel(), nullptr);
        EXPECT_EQ(panelPageOfType(pageType), propertyPanel()->tabs().currentIndex()) << "the panel's page";
        EXPECT_EQ(program().currentObjectType, pageType);
        const std::string status = text("打印机标签");
        if (onObject) {
            EXPECT_NE(status.find(n.name), std::string::npos) << "the status bar says " << status;
        } else {
            EXPECT_NE(status.find("标签页面"), std::string::npos) << "the status bar says " << status;
        }
        if (n.kind == Named::Object || n.kind == Named::GuideLine) {
            EXPECT_EQ(text("左边编辑框"), formatFixed(n.left, 2)) << "the position bar";
        }
        if (n.kind == Named::Page) {
            EXPECT_EQ(text("左边编辑框"), formatFixed(program().currentDocument.page.designAreaX, 2));
        }
        auto* top = w().control<QLineEdit>("顶边编辑框");
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->isEnabled(), n.kind != Named::GuideLine) << "an upright line has no top edge";
    }
};

TEST_F(OneSelectionJourney, EveryRoadLeavesTheFiveViewsNamingOneThing) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));  // rectangle
    drawWithTool(4, at(50, 10), at(60, 20));  // circle
    clickToolbar("对象工具栏", 0);
    pullGuideLine(true, at(75, 30));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.rectangles.size(), 1u);
    ASSERT_EQ(d.circles.size(), 1u);
    ASSERT_EQ(d.guideLines.size(), 1u);
    const RectangleObject& rectangle = d.rectangles[0];
    const auto rectangleNamed = [&] {
        return Named{Named::Object, rectangle.name, RectangleObject::kTypeCode,
                     std::min(rectangle.x1, rectangle.x2)};
    };
    // The circle as it stands (a delete takes it out of its list).
    const auto circleNamed = [&] {
        const CircleObject& circle = d.circles.at(0);
        return Named{Named::Object, circle.name, CircleObject::kTypeCode, std::min(circle.x1, circle.x2)};
    };
    const auto clickCircle = [&] {
        const CircleObject& circle = d.circles.at(0);
        clickAt(at((circle.x1 + circle.x2) / 2, (circle.y1 + circle.y2) / 2));
    };
    const auto guideNamed = [&] { return Named{Named::GuideLine, {}, 0, d.guideLines[0].x}; };
    const auto paper = [&] { clickAt(at(85, 50)); };

    struct Road {
        const char* what;
        std::function<void()> before;  // brings the designer to where the road starts
        std::function<void()> road;
        std::function<Named()> named;
    };
    const std::vector<Road> roads = {
        {"a click on the guide line after the circle", [&] { clickAt(at(55, 15)); },
         [&] { clickAt(at(d.guideLines[0].x, 45)); }, guideNamed},
        {"a rubber band round the rectangle", paper, [&] { drag(at(5, 5), at(40, 25)); }, rectangleNamed},
        {"a rubber band round the circle after the rectangle", [&] { clickAt(at(20, 15)); },
         [&] {
             paper();
             drag(at(45, 5), at(65, 25));
         },
         circleNamed},
        {"a choice in the object list after the guide line", [&] { clickAt(at(d.guideLines[0].x, 45)); },
         [&] { chooseInObjectList(rectangle.name); }, rectangleNamed},
        {"Select all after the circle", [&] { clickAt(at(55, 15)); }, [&] { trigger("编辑(&E)/全选(&A)"); },
         [] {
             return Named{Named::Several, {}};
         }},
        {"the paper after Select all", [&] { trigger("编辑(&E)/全选(&A)"); }, paper,
         [] {
             return Named{Named::Page, {}};
         }},
        {"undo of the circle's move, the rectangle selected",
         [&] {
             clickAt(at(55, 15));
             drag(at(55, 15), at(55, 30));
             clickAt(at(20, 15));
         },
         [&] { trigger("编辑(&E)/撤消(&U)"); }, circleNamed},
        {"redo of the circle's move, the guide line selected", [&] { clickAt(at(d.guideLines[0].x, 45)); },
         [&] { trigger("编辑(&E)/重复(&R)"); }, circleNamed},
        {"undo of the guide line's move, the rectangle selected",
         [&] {
             clickAt(at(d.guideLines[0].x, 45));
             typeInto(*w().control<QLineEdit>("左边编辑框"), "80");
             typeInto(*w().control<QLineEdit>("左边编辑框"), "85");
             clickAt(at(20, 15));
         },
         [&] { trigger("编辑(&E)/撤消(&U)"); }, guideNamed},
        {"the delete of the circle from the menu", clickCircle, [&] { trigger("编辑(&E)/删除(&D)"); },
         [] {
             return Named{Named::Page, {}};
         }},
        {"undo of the delete, the rectangle selected", [&] { clickAt(at(20, 15)); },
         [&] { trigger("编辑(&E)/撤消(&U)"); }, circleNamed},
    };
    for (const Road& r : roads) {
        r.before();
        r.road();
        expectViewsName(r.named(), r.what);
    }
}

}  // namespace
}  // namespace pelvanto
