// The design view's drawn board: the label page, its objects and the guide
// lines as the last repaint left them, kept between repaints. Bringing it up
// to date compares each drawn object with the record it was drawn from, and
// asks of each object not drawn whether it can reach the board now; it
// redraws only the part of the board that the changed objects covered before
// or cover now (every object over that part is drawn again in stacking
// order, clipped to it). An object that cannot reach the board is never
// drawn. A change of view, page, guide lines or settings redraws it whole.
// Either way the pixels are those of a fresh drawing. An update told which
// objects changed since the last one compares those in full and every other
// object only for its place, layer and visibility (changed_objects.h).
// After a delete that named what it erased, the erased objects' slots are
// taken out and every other object, at most renumbered, keeps its pixels
// while its box stays and the drawing order holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/changed_objects.h"
#include "core/document_records.h"
#include "core/program_settings.h"
#include "render/extent_surface.h"
#include "render/layer_drawing.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

class DrawnBoard {
  public:
    DrawnBoard();
    ~DrawnBoard();

    // Brings the board up to date with the document on the view given and
    // returns it; `model` gives the resolution and background colour, and
    // width/height the board's size in pixels. The zooms are those the page,
    // the objects and the guide lines are drawn at.
    DrawingSurface& update(DrawingSurface& model, int width, int height, const LabelDocument& document,
                           const ProgramSettings& settings, int32_t scrollX, int32_t scrollY, float pageZoom,
                           float objectZoom, float guideZoom, const ChangedObjects* changed = nullptr);

    // The next update draws the whole board.
    void forget();

    // The pixels the last update drew again (the whole board after a full
    // drawing; empty when nothing had changed).
    PixelBox lastDamage() const { return lastDamage_; }

  private:
    struct View {
        int width = 0, height = 0;
        int unitsPerInch = 0;
        SurfaceColour background = 0;
        int32_t scrollX = 0, scrollY = 0;
        float pageZoom = 0, objectZoom = 0, guideZoom = 0;
        friend bool operator==(const View&, const View&) = default;
    };
    // An object as the board shows it: what it covers and, for one that was
    // drawn, where its record lies in copies_ (-1: not drawn, being hidden,
    // outside the layers or unable to reach the board).
    // Its place, layer and visibility too, drawn or not, against which an
    // update told of the changed objects checks the others.
    struct Outline {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int32_t layer = 0;
        bool hidden = false;
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    // `reaches`: whether the object could reach the board when it was last
    // looked at; an update told of the changed objects takes it over for an
    // object not named whose box stayed (what else decides it is no part of
    // the outline, so an edit that changes it names the object).
    struct Drawn {
        PixelBox extent;
        int32_t copy = -1;
        Outline outline;
        bool reaches = false;
    };
    static constexpr int kKinds = 13;
    template <class T>
    static Outline outlineOf(const T& o) {
        return {o.x1, o.y1, o.x2, o.y2, o.layer, o.hidden};
    }

    // An object found changed by an update only in its stacking numbers:
    // its place in its lists now and the layer it was drawn on.
    struct Restacked {
        int kind;
        std::size_t index;
        int32_t drawnLayer;
    };
    template <class T>
    static std::size_t firstMoved(std::vector<Drawn>& drawn, const std::vector<T>& now, std::size_t from,
                                  std::size_t to, int32_t flipLow, int32_t flipHigh, bool renumbered);
    template <class T>
    void realign(int kind, std::vector<Drawn>& drawn, const std::vector<T>& now, PixelBox& damage);
    bool dropErased(int kind, std::vector<Drawn>& drawn, const std::vector<std::size_t>& places,
                    std::size_t remaining, PixelBox& damage);
    void freeCopy(int kind, Drawn& d);
    template <class T>
    int32_t keepCopy(int kind, const T& object, int32_t copy);
    // A drawn object whose record differs or that is no longer shown, or one
    // not drawn that can reach the board now (drawNow).
    struct Change {
        int kind;
        std::size_t index;
        bool drawNow;
    };
    bool keepsDrawingOrder(const std::vector<Restacked>& restacked, const std::vector<Change>& changes) const;

    void drawWhole(const LabelDocument& document, const ProgramSettings& settings);
    bool drawChanges(const LabelDocument& document, const ProgramSettings& settings,
                     const ChangedObjects* changed);
    SurfaceState startState() const;
    std::vector<DrawingStep> drawnOver(const LabelDocument& document, const PixelBox& part) const;

    std::unique_ptr<DrawingSurface> board_;
    View view_;
    bool valid_ = false;
    // The records of the drawn objects only, kind by kind in no particular
    // order, so a label far larger than the board keeps a few of them.
    LabelDocument copies_;
    // The places in copies_ that no drawn object holds any more, kind by
    // kind: a record given up stays where it is (taking it out would move
    // every record above it) until a newly drawn object takes its place.
    std::array<std::vector<int32_t>, kKinds> freeCopies_;
    LabelPage drawnPage_;
    std::vector<GuideLine> drawnGuides_;
    ProgramSettings settings_;
    std::array<std::vector<Drawn>, kKinds> objects_;
    PixelBox lastDamage_;
};

}  // namespace pelvanto
