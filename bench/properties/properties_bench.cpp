// The property panel on a 200-object label with pictures: the refresh when
// the selection moves to another kind, and one commit of a width box with
// its undo copy and the repaint of the label.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>
#include <cstring>

#include "core/program.h"
#include "core/records.h"
#include "properties/field_binding.h"
#include "properties/panel_page.h"
#include "properties/property_panel.h"
#include "render/label_page.h"
#include "render/layer_drawing.h"
#include "surface/painter_surface.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// The bytes are copied by hand: GCC 12 reports a false free-nonheap-object
// warning for the vector built from the buffer's iterators.
ByteBlock photoBytes() {
    // A 64 x 48 image of one colour is encoded as PNG into an in-memory buffer, and these bytes
    // are what every picture object of the label is given.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(qRgb(30, 120, 200));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    std::vector<uint8_t> bytes(static_cast<size_t>(data.size()));
    std::memcpy(bytes.data(), data.constData(), bytes.size());
    return ByteBlock(std::move(bytes));
}

// Appends a default-built object and gives it a 30 x 12 box at (x, y), with corners and
// width/height agreeing, its layer and a name built from the layer (layer 7 gives "o7"); the
// reference is valid only until the next append to the same list.
template <class T>
T& add(std::vector<T>& list, float x, float y, int layer) {
    T& o = list.emplace_back();
    o.x1 = x, o.y1 = y, o.x2 = x + 30, o.y2 = y + 12;
    o.width = 30, o.height = 12;
    o.layer = layer;
    o.name = "o" + std::to_string(layer);
    return o;
}

void fillLabel(LabelDocument& doc) {
    doc.page.labelWidth = "200.00";
    doc.page.labelHeight = "150.00";
    doc.page.labelColour = 0xffffff;
    doc.page.fillPattern = 1;
    doc.page.showBackground = true;
    const ByteBlock photo = photoBytes();
    // Kinds cycle by i % 5, so each kind gets 40 objects; positions fill a 6-column grid, 33
    // across and 15 down, wrapping after 60 objects so later ones overlap earlier ones. For
    // example, i = 67 gives x = 33, y = 15 (67 / 6 = 11, 11 % 10 = 1), a circle on layer 68.
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>((i % 6) * 33), y = static_cast<float>((i / 6) % 10 * 15);
        switch (i % 5) {
            case 0:
                add(doc.pictures, x, y, i + 1).pictureData = photo;
                break;
            case 1:
                add(doc.rectangles, x, y, i + 1).fillPattern = 1 + i % 50;
                break;
            case 2:
                add(doc.circles, x, y, i + 1).fillPattern = 1;
                break;
            case 3:
                add(doc.lines, x, y, i + 1).lineWidth = 30;
                break;
            case 4:
                add(doc.filledRectangles, x, y, i + 1).gradientDirection = 1 + i % 8;
                break;
        }
    }
    // Layers 1 to 200 were each used once above, so this count lets the listener's layer walk
    // reach every object.
    doc.page.layerCount = 200;
}

struct PanelFixture {
    QWidget window;
    QWidget* viewport = new QWidget(&window);
    QWidget* scrolling = new QWidget(viewport);
    QScrollBar* scrollBar = new QScrollBar(&window);
    PainterSurface board{800, 600, 96, 96};

    PanelFixture() {
        resetProgram();
        viewport->resize(208, 337);
        scrolling->resize(208, 337);
        Program& p = program();
        fillLabel(p.currentDocument);
        p.rectangleDefaults = p.currentDocument.rectangles.front();
        p.lineDefaults = p.currentDocument.lines.front();
        p.currentObjectIndex = 1;
        p.objectSelected = 1;
        // Each change that touches drawing repaints the page and every layer onto the board, so a
        // timed commit includes a full label repaint.
        addChangeListener([this](const DocumentChange& change) {
            if (!change.touches(Changed::Drawing)) return;
            const LabelDocument& doc = program().currentDocument;
            drawLabelPage(board, doc.page, ProgramSettings{}, 0, 0, 1);
            drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, 1, 0, 0);
        });
        installPropertyPanel(*scrolling, *viewport, *scrollBar);
    }
    ~PanelFixture() {
        // Teardown runs in reverse order: the panel is removed before the program state it shows
        // is reset.
        uninstallPropertyPanel();
        resetProgram();
    }
};

void BM_PanelRefreshOnSelectionChange(benchmark::State& state) {
    PanelFixture f;
    bool rectangle = false;
    for (auto _ : state) {
        rectangle = !rectangle;
        // The two type codes alternate, so every call moves the panel to the other page instead of
        // refreshing the same one.
        showPropertyPanelForType(rectangle ? 10050000 : 10020000);
    }
}
BENCHMARK(BM_PanelRefreshOnSelectionChange)->Unit(benchmark::kMillisecond);

void BM_WidthCommitCopyAndRedraw(benchmark::State& state) {
    PanelFixture f;
    showPropertyPanelForType(10050000);
    auto* box = propertyPanel()->page(5)->control<EditBox>("矩形属性编辑框1");
    int width = 20;
    for (auto _ : state) {
        // Toggling between 20 and 21 means consecutive commits never write the width they found.
        width = width == 20 ? 21 : 20;
        box->setTag(kInputMark);
        box->setText(QString::number(width));
        commitEditField(*box);
    }
    // Read after the loop, this shows how many undo copies the timed commits left behind.
    state.counters["undoSteps"] = static_cast<double>(program().undoHistory.size());
}
BENCHMARK(BM_WidthCommitCopyAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
