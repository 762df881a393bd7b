#include "render/drawn_board.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

#include "render/label_page.h"
#include "render/layer_drawing.h"

namespace pelvanto {

namespace {

// Calls f(kind, drawn list, list now) for the thirteen object lists, kind
// counting them in document order.
template <class F>
void forEachListPair(LabelDocument& drawn, const LabelDocument& now, F&& f) {
    int kind = 0;
    forEachObjectList(drawn, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        f(kind++, list, objectList<T>(now));
    });
}

template <class T>
bool isShown(const T& o, int32_t layerCount) {
    return !o.hidden && o.layer >= 1 && o.layer <= layerCount;
}

// Everything of the page but the layer count, which only decides which
// objects are drawn (and is followed object by object).
bool samePage(const LabelPage& a, const LabelPage& b) {
    LabelPage c = a;
    c.layerCount = b.layerCount;
    return c == b;
}

// Whether the kept copy `a` and `b` are the same record but for their
// selection and stacking numbers; a's own are put back.
template <class T>
bool sameButSelectionAndStacking(T& a, const T& b) {
    const bool selected = a.selected;
    const int32_t layer = a.layer, sequenceNumber = a.sequenceNumber;
    a.selected = b.selected;
    a.layer = b.layer;
    a.sequenceNumber = b.sequenceNumber;
    const bool same = a == b;
    a.selected = selected;
    a.layer = layer;
    a.sequenceNumber = sequenceNumber;
    return same;
}

// The places (sorted) of the objects of type code `typeCode` among `changed`.
std::vector<std::size_t> placesOf(const ChangedObjects& changed, int32_t typeCode) {
    std::vector<std::size_t> places;
    for (const ChangedObject& c : changed)
        if (c.typeCode == typeCode) places.push_back(c.index);
    std::sort(places.begin(), places.end());
    return places;
}

// Whether `changed` names an object of type code `typeCode` it did not erase.
bool namesOthers(const ChangedObjects& changed, int32_t typeCode) {
    return std::any_of(changed.begin(), changed.end(),
                       [&](const ChangedObject& c) { return c.typeCode == typeCode && !c.erased; });
}

template <class F>
void withObjectAt(const LabelDocument& document, int kind, std::size_t index, F&& f) {
    int k = 0;
    forEachObjectList(document, [&](const auto& list) {
        if (k++ == kind && index < list.size()) f(list[index]);
    });
}

std::size_t textBytes(const BarcodeObject& o) {
    return o.barcodeData.size() * 2 + o.fontSizeText.size() + o.reservedText.size() + o.promptText.size() +
           o.groupSeparator.size() * o.barcodeData.size() + o.groupRule.size() + o.formula.size() +
           o.formatRule.size() + o.tailText4.size() + o.tailText5.size() + o.tailText6.size();
}

std::size_t textBytes(const TextObject& o) {
    return o.content.size() + o.fontSizeText.size() + o.serialPrefix.size() + o.serialSuffix.size() +
           o.serialGroupSeparator.size() * o.content.size() + o.serialGroupRule.size() + o.datePrefix.size() +
           o.dateSuffix.size() + o.reservedText.size() + o.timePrefix.size() + o.timeSuffix.size() +
           o.promptText.size() + o.inputPrefix.size() + o.inputSuffix.size() + o.reservedText3.size() +
           o.reservedText4.size() + o.dataGroupSeparator.size() * o.content.size() + o.dataGroupRule.size() +
           o.reservedText2.size() + o.formula.size() + o.tailText3.size() + o.tailText4.size() +
           o.tailText5.size() + o.tailText6.size();
}

std::size_t textBytes(const ParagraphObject& o) {
    return o.content.size() + o.fontSizeText.size() + o.reservedText.size() +
           o.groupSeparator.size() * o.content.size() + o.groupRule.size() + o.promptText.size() +
           o.reservedText2.size() + o.formula.size() + o.tailText3.size() + o.tailText4.size() +
           o.tailText5.size() + o.tailText6.size();
}

// A walk that looks at every object waits on memory for each record: it
// asks for the one kOutlineLookAhead ahead, all of it for the kinds whose
// reach counts their texts (spread over the record), else its outline.
template <class T>
void prefetchRecord(const T& object) {
    if constexpr (requires { textBytes(object); }) {
        const char* at = reinterpret_cast<const char*>(&object);
        for (std::size_t line = 0; line < sizeof(T); line += 64) __builtin_prefetch(at + line);
    } else {
        prefetchOutline(object);
    }
}

// Where an object can draw at most, in board pixels, without drawing it:
// its box and points, widened by its pen, by its own size and, for the
// kinds that write text, by every character it could write at a full em
// each (twice for a paragraph, whose lines stack). The whole board when
// that cannot be told.
struct ReachFrame {
    double originX = 0, originY = 0;  // mm added before zooming: |ruler origin| - scroll
    double zoom = 1;
    double pixelsPerUnit = 1;  // board pixels per 0.01 mm
    PixelBox board;
};

ReachFrame reachFrame(const DrawingSurface& board, const LabelPage& page, int32_t scrollX, int32_t scrollY,
                      float zoom, int width, int height) {
    return {std::abs(static_cast<double>(page.rulerMinX)) - scrollX,
            std::abs(static_cast<double>(page.rulerMinY)) - scrollY,
            zoom,
            board.toPixelsX(254000) / 254000.0,
            {0, 0, width, height}};
}

template <class T>
PixelBox reachOf(const T& o, const ReachFrame& f) {
    double minX = std::min(o.x1, o.x2), maxX = std::max(o.x1, o.x2);
    double minY = std::min(o.y1, o.y2), maxY = std::max(o.y1, o.y2);
    if constexpr (kHasPoints<T>) {
        for (std::size_t i = 0; i + 1 < o.points.size(); i += 2) {
            minX = std::min<double>(minX, o.points[i]), maxX = std::max<double>(maxX, o.points[i]);
            minY = std::min<double>(minY, o.points[i + 1]), maxY = std::max<double>(maxY, o.points[i + 1]);
        }
    }
    constexpr double kLimit = 1e6;  // mm; beyond it the units no longer hold
    if (!(std::abs(minX) <= kLimit && std::abs(maxX) <= kLimit && std::abs(minY) <= kLimit &&
          std::abs(maxY) <= kLimit))
        return PixelBox::whole();
    if (!(f.zoom > 0 && f.zoom <= 1000)) return PixelBox::whole();
    const double scale = f.zoom * 100.0 * f.pixelsPerUnit;  // pixels per mm
    const double a = (minX + f.originX) * scale, b = (maxX + f.originX) * scale;
    const double c = (minY + f.originY) * scale, d = (maxY + f.originY) * scale;
    double reach = std::max(b - a, d - c) + 8;
    if constexpr (requires { o.lineWidth; }) reach += std::abs(o.lineWidth) / 100.0 * scale * 2;
    if constexpr (requires { textBytes(o); }) {
        if (o.fontSize <= 0 || o.fontSize > 10000) return PixelBox::whole();
        const double em = o.fontSize * 25.4 / 72.0 * scale;
        const double factor = std::is_same_v<T, ParagraphObject> ? 2.0 : 1.0;
        reach += em * factor * (static_cast<double>(textBytes(o)) + 32);
    }
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {clamp(a - reach), clamp(c - reach), clamp(b + reach), clamp(d + reach)};
}

}  // namespace

DrawnBoard::DrawnBoard() = default;
DrawnBoard::~DrawnBoard() = default;

void DrawnBoard::forget() { valid_ = false; }

SurfaceState DrawnBoard::startState() const {
    SurfaceState s;
    s.backgroundColour = view_.background;
    return s;
}

// The drawn objects whose extent meets `part`, in stacking order: the
// steps of drawingOrder that meet it, found without ordering the others
// (a stable sort keeps the order of any part of its input).
std::vector<DrawingStep> DrawnBoard::drawnOver(const LabelDocument& document, const PixelBox& part) const {
    std::vector<DrawingStep> steps;
    const int32_t layerCount = document.page.layerCount;
    int kind = 0;
    forEachObjectList(document, [&](const auto& list) {
        const std::vector<Drawn>& drawn = objects_[kind];
        for (std::size_t i = 0; i < list.size() && i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            if (d.copy < 0 || !d.extent.intersects(part)) continue;
            const auto& o = list[i];
            if (!o.hidden && o.layer >= 1 && o.layer <= layerCount) steps.push_back({o.layer, kind, i});
        }
        ++kind;
    });
    std::stable_sort(steps.begin(), steps.end(), [](const DrawingStep& a, const DrawingStep& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.kind < b.kind;
    });
    return steps;
}

DrawingSurface& DrawnBoard::update(DrawingSurface& model, int width, int height,
                                   const LabelDocument& document, const ProgramSettings& settings,
                                   int32_t scrollX, int32_t scrollY, float pageZoom, float objectZoom,
                                   float guideZoom, const ChangedObjects* changed) {
    const View view{width,
                    height,
                    model.toPixelsX(254000),
                    model.state().backgroundColour,
                    scrollX,
                    scrollY,
                    pageZoom,
                    objectZoom,
                    guideZoom};
    if (!board_ || !(view == view_)) {
        board_ = model.createScratchBoard();
        view_ = view;
        board_->setBackgroundColour(view.background);
        board_->resize(width, height);
        valid_ = false;
    }
    const bool same = valid_ && samePage(drawnPage_, document.page) && drawnGuides_ == document.guideLines &&
                      settings_ == settings;
    if (!same || !drawChanges(document, settings, changed)) drawWhole(document, settings);
    return *board_;
}

// Slot i of `drawn` describes the object that stood at i of its list when
// the board was last brought up to date. After the list changed length the
// slots of the objects kept at its start and at its end (the same records
// but for selection and stacking: a drawn one's copy compared in full, any
// other its outline but the layer) move to where those objects stand now;
// the slots between pair off in order with the objects now between (each
// looked at as ever), and the slots left over are damaged and their copies
// dropped. Kept objects stay in their list's order, so a delete or an
// insertion redraws only what it removed or added.
template <class T>
void DrawnBoard::realign(int kind, std::vector<Drawn>& drawn, const std::vector<T>& now, PixelBox& damage) {
    std::vector<T>& copies = objectList<T>(copies_);
    const std::size_t n = drawn.size(), m = now.size();
    auto same = [&](std::size_t i, std::size_t j) {
        const Drawn& d = drawn[i];
        if (d.copy >= 0) return sameButSelectionAndStacking(copies[static_cast<std::size_t>(d.copy)], now[j]);
        Outline o = outlineOf(now[j]);
        o.layer = d.outline.layer;
        return o == d.outline;
    };
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
    const std::size_t room = std::min(n, m) - prefix;
    std::size_t suffix = 0;
    while (suffix < room && same(n - 1 - suffix, m - 1 - suffix)) ++suffix;
    const std::size_t oldMiddle = n - prefix - suffix, newMiddle = m - prefix - suffix;
    std::vector<Drawn> slots;
    slots.reserve(m);
    slots.insert(slots.end(), drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(prefix));
    for (std::size_t k = 0; k < newMiddle; ++k) slots.push_back(k < oldMiddle ? drawn[prefix + k] : Drawn{});
    for (std::size_t k = newMiddle; k < oldMiddle; ++k) {
        Drawn& d = drawn[prefix + k];
        damage.add(d.extent.clippedTo(view_.width, view_.height));
        freeCopy(kind, d);
    }
    slots.insert(slots.end(), drawn.end() - static_cast<std::ptrdiff_t>(suffix), drawn.end());
    drawn = std::move(slots);
}

// After a delete that named the places (sorted, before it) of every object
// it erased from this list: their slots are taken out, their extents
// damaged and their copies given up, and every other slot moves down by the
// erased below it, to the object it describes. False (nothing done) when
// the places cannot be those of `remaining` objects left.
bool DrawnBoard::dropErased(int kind, std::vector<Drawn>& drawn, const std::vector<std::size_t>& places,
                            std::size_t remaining, PixelBox& damage) {
    if (places.empty() || drawn.size() - remaining != places.size() || places.back() >= drawn.size() ||
        std::adjacent_find(places.begin(), places.end()) != places.end())
        return false;
    std::size_t to = places.front();
    auto next = places.begin();
    for (std::size_t from = places.front(); from < drawn.size(); ++from) {
        if (next != places.end() && *next == from) {
            ++next;
            damage.add(drawn[from].extent.clippedTo(view_.width, view_.height));
            freeCopy(kind, drawn[from]);
            continue;
        }
        drawn[to++] = drawn[from];
    }
    drawn.resize(remaining);
    return true;
}

void DrawnBoard::freeCopy(int kind, Drawn& d) {
    if (d.copy >= 0) freeCopies_[static_cast<std::size_t>(kind)].push_back(d.copy);
    d.copy = -1;
}

// The first object from `from` up to `to` whose outline is not the one it
// was drawn with, or that a layer count changed from flipLow to flipHigh
// (either way) shows or hides; `to` when there is none. After a delete
// (`renumbered`) an object that could not reach the board and only moved to
// another layer is passed over, its new layer noted. The walk runs over
// every object of a long list, so it does nothing else.
template <class T>
std::size_t DrawnBoard::firstMoved(std::vector<Drawn>& drawn, const std::vector<T>& now, std::size_t from,
                                   std::size_t to, int32_t flipLow, int32_t flipHigh, bool renumbered) {
    // The walk made once for a layer count that changed and once for one
    // that stayed, which needs no test for the objects it flips.
    auto walk = [&](auto flipping) {
        const T* const objects = now.data();
        const std::size_t count = now.size();
        for (std::size_t i = from; i < to; ++i) {
            if (i + kOutlineLookAhead < count) prefetchOutline(objects[i + kOutlineLookAhead]);
            const T& o = objects[i];
            Drawn& d = drawn[i];
            Outline& was = d.outline;
            if (!(was.x1 == o.x1 && was.y1 == o.y1 && was.x2 == o.x2 && was.y2 == o.y2 &&
                  was.hidden == o.hidden))
                return i;
            if (was.layer != o.layer) {
                if (!renumbered || d.copy >= 0 || d.reaches) return i;
                was.layer = o.layer;
                continue;
            }
            if constexpr (decltype(flipping)::value) {
                if (o.layer > flipLow && o.layer <= flipHigh) return i;
            }
        }
        return to;
    };
    return flipLow < flipHigh ? walk(std::true_type{}) : walk(std::false_type{});
}

// Whether the drawn objects that keep their pixels (all but the changes) are
// stacked in the same order as when they were drawn, the restacked ones
// among them having moved from their drawn layer. An object's place in its
// list and its kind keep their order, so the layers decide: objects on one
// layer stay on one layer, objects on different layers keep their order.
// Then only the changes' parts need drawing again. The kept records are
// the drawn objects (but those given up), so they are walked rather than
// every object of the label; a record's layer is the one its object stands
// on now.
bool DrawnBoard::keepsDrawingOrder(const std::vector<Restacked>& restacked,
                                   const std::vector<Change>& changes) const {
    constexpr int32_t kLeftOut = INT32_MIN;
    // Record by record, kind by kind: (drawn layer, layer now).
    std::array<std::vector<std::pair<int32_t, int32_t>>, kKinds> kept;
    forEachObjectList(copies_, [&, kind = 0](const auto& copies) mutable {
        std::vector<std::pair<int32_t, int32_t>>& layers = kept[static_cast<std::size_t>(kind++)];
        layers.reserve(copies.size());
        for (const auto& c : copies) layers.push_back({c.layer, c.layer});
    });
    auto copyOf = [&](int kind, std::size_t index) {
        const std::vector<Drawn>& drawn = objects_[static_cast<std::size_t>(kind)];
        return index < drawn.size() ? drawn[index].copy : -1;
    };
    for (const Restacked& r : restacked)
        if (const int32_t c = copyOf(r.kind, r.index); c >= 0) kept[r.kind][c].first = r.drawnLayer;
    for (const Change& change : changes)
        if (const int32_t c = copyOf(change.kind, change.index); c >= 0)
            kept[change.kind][c].first = kLeftOut;
    for (std::size_t kind = 0; kind < kKinds; ++kind)
        for (const int32_t c : freeCopies_[kind]) kept[kind][static_cast<std::size_t>(c)].first = kLeftOut;
    std::vector<std::pair<int32_t, int32_t>> layers;  // (drawn, now)
    for (const auto& list : kept)
        for (const auto& pair : list)
            if (pair.first != kLeftOut) layers.push_back(pair);
    std::sort(layers.begin(), layers.end());
    for (std::size_t k = 1; k < layers.size(); ++k) {
        const auto& [drawnBefore, nowBefore] = layers[k - 1];
        const auto& [drawnLayer, nowLayer] = layers[k];
        if (drawnBefore == drawnLayer ? nowBefore != nowLayer : nowBefore >= nowLayer) return false;
    }
    return true;
}

// Keeps the record of a drawn object at its place `copy` in copies_, or at a
// place given up, or at the end when it had none.
template <class T>
int32_t DrawnBoard::keepCopy(int kind, const T& object, int32_t copy) {
    std::vector<T>& list = objectList<T>(copies_);
    std::vector<int32_t>& free = freeCopies_[static_cast<std::size_t>(kind)];
    if (copy < 0 && !free.empty()) {
        copy = free.back();
        free.pop_back();
    }
    if (copy >= 0 && static_cast<std::size_t>(copy) < list.size()) {
        list[static_cast<std::size_t>(copy)] = object;
        return copy;
    }
    list.push_back(object);
    return static_cast<int32_t>(list.size()) - 1;
}

void DrawnBoard::drawWhole(const LabelDocument& document, const ProgramSettings& settings) {
    DrawingSurface& board = *board_;
    const LabelPage& page = document.page;
    board.clearClip();
    board.setState(startState());
    drawLabelPage(board, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
    const SurfaceState objectStart = board.state();
    const ReachFrame frame =
        reachFrame(board, page, view_.scrollX, view_.scrollY, view_.objectZoom, view_.width, view_.height);
    // The kept records take the objects that can reach the board, counted
    // first so that each list grows once.
    forEachListPair(copies_, document, [&](int kind, auto& copies, const auto& list) {
        std::vector<Drawn>& drawn = objects_[kind];
        drawn.assign(list.size(), Drawn{});
        for (std::size_t i = 0; i < list.size(); ++i) drawn[i].outline = outlineOf(list[i]);
        copies.clear();
        freeCopies_[kind].clear();
        std::size_t reaching = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            drawn[i].reaches = reachOf(list[i], frame).intersects(frame.board);
            reaching += drawn[i].reaches ? 1 : 0;
        }
        copies.reserve(reaching);
    });
    {
        ExtentSurface surface(board, false);
        for (const DrawingStep& step : drawingOrder(document, 1, page.layerCount)) {
            withObjectAt(document, step.kind, step.index, [&](const auto& o) {
                // An object that cannot reach the board is not drawn.
                if (!reachOf(o, frame).intersects(frame.board)) return;
                surface.setState(objectStart);
                drawObjectAt(surface, document, step, view_.scrollX, view_.scrollY, view_.objectZoom,
                             page.rulerMinX, page.rulerMinY);
                Drawn& d = objects_[step.kind][step.index];
                d.extent = surface.takeExtent();
                d.copy = keepCopy(step.kind, o, -1);
            });
        }
    }
    board.setState(objectStart);
    drawGuideLines(board, document, view_.scrollX, view_.scrollY, view_.guideZoom, page.rulerMinX,
                   page.rulerMinY);
    drawnPage_ = page;
    drawnGuides_ = document.guideLines;
    settings_ = settings;
    valid_ = true;
    lastDamage_ = PixelBox{0, 0, view_.width, view_.height};
}

bool DrawnBoard::drawChanges(const LabelDocument& document, const ProgramSettings& settings,
                             const ChangedObjects* changed) {
    DrawingSurface& board = *board_;
    const LabelPage& page = document.page;
    const int32_t layerCount = page.layerCount;
    board.clearClip();
    board.setState(startState());
    const ReachFrame frame =
        reachFrame(board, page, view_.scrollX, view_.scrollY, view_.objectZoom, view_.width, view_.height);

    // The changed objects: a drawn one whose record differs or that is no
    // longer shown (its old extent is damaged), and one not drawn that can
    // reach the board now. A drawn one that moved up or down the stack only
    // keeps its pixels while the drawing order stays.
    std::vector<Change> changes;
    std::vector<Restacked> restacked;
    PixelBox damage;
    std::size_t total = 0;
    // A new layer count shows or hides the objects on the layers between it
    // and the last one, whose outline may have stayed.
    const int32_t flipLow = std::min(drawnPage_.layerCount, layerCount);
    const int32_t flipHigh = std::max(drawnPage_.layerCount, layerCount);
    std::array<std::size_t, kKinds> drawnCounts{};
    // A delete that named what it erased left every other object at most
    // renumbered (changed_objects.h).
    const bool renumbered =
        changed != nullptr &&
        std::any_of(changed->begin(), changed->end(), [](const ChangedObject& c) { return c.erased; });
    forEachListPair(copies_, document, [&](int kind, auto& copies, const auto& now) {
        using T = typename std::decay_t<decltype(now)>::value_type;
        total += now.size();
        std::vector<Drawn>& drawn = objects_[kind];
        const bool lengthChanged = now.size() != drawn.size();
        // A list a delete erased from, all its erased objects named and no
        // other: the slots of the others move down to them.
        const bool dropped =
            lengthChanged && renumbered && !namesOthers(*changed, T::kTypeCode) &&
            dropErased(kind, drawn, erasedPlacesOf(*changed, T::kTypeCode), now.size(), damage);
        if (lengthChanged && !dropped) realign(kind, drawn, now, damage);
        drawnCounts[kind] = drawn.size();
        // keptReach: the object's reach is the one it had when last looked at.
        auto look = [&](std::size_t i, bool keptReach) {
            const bool reach = keptReach ? drawn[i].reaches : reachOf(now[i], frame).intersects(frame.board);
            if (i < drawn.size()) {
                drawn[i].outline = outlineOf(now[i]);
                drawn[i].reaches = reach;
            }
            const bool shown = isShown(now[i], layerCount);
            const bool canReach = shown && reach;
            const int32_t copy = i < drawn.size() ? drawn[i].copy : -1;
            if (copy >= 0) {
                auto& before = copies[static_cast<std::size_t>(copy)];
                // The selection is shown by marks over the board, not on it.
                before.selected = now[i].selected;
                if (canReach && before == now[i]) return;
                if (canReach && sameButSelectionAndStacking(before, now[i])) {
                    restacked.push_back({kind, i, before.layer});
                    before.layer = now[i].layer;
                    before.sequenceNumber = now[i].sequenceNumber;
                    return;
                }
                damage.add(drawn[i].extent.clippedTo(view_.width, view_.height));
            } else if (!canReach) {
                return;
            }
            changes.push_back({kind, i, canReach});
        };
        if (changed == nullptr || (lengthChanged && !dropped)) {
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (i + kOutlineLookAhead < now.size()) prefetchRecord(now[i + kOutlineLookAhead]);
                look(i, false);
            }
            return;
        }
        // Told what changed: the others are looked at only when their
        // outline moved.
        const std::vector<std::size_t> places =
            dropped ? std::vector<std::size_t>{} : placesOf(*changed, T::kTypeCode);
        auto lookMoved = [&](std::size_t i, bool named) {
            const Outline outline = outlineOf(now[i]);
            const Outline& was = drawn[i].outline;
            // An object's points decide its reach as well.
            const bool sameBox =
                was.x1 == outline.x1 && was.y1 == outline.y1 && was.x2 == outline.x2 && was.y2 == outline.y2;
            // After a delete an object left in its box was only renumbered
            // (its points and reach stay): one that could not reach the
            // board still cannot, and a drawn one still shown keeps its
            // pixels while the drawing order stays, without its record
            // compared.
            Drawn& d = drawn[i];
            if (renumbered && !named && sameBox && was.hidden == outline.hidden) {
                if (d.copy < 0 && !d.reaches) {
                    d.outline = outline;
                    return;
                }
                if (d.copy >= 0 && d.reaches && isShown(now[i], layerCount)) {
                    auto& before = copies[static_cast<std::size_t>(d.copy)];
                    before.selected = now[i].selected;
                    restacked.push_back({kind, i, before.layer});
                    before.layer = now[i].layer;
                    before.sequenceNumber = now[i].sequenceNumber;
                    d.outline = outline;
                    return;
                }
            }
            look(i, !named && !kHasPoints<T> && sameBox);
        };
        // The named objects and, between them, those whose outline moved.
        std::size_t i = 0;
        for (auto next = places.begin();; ++i) {
            const std::size_t end = next != places.end() ? std::min(*next, now.size()) : now.size();
            i = firstMoved(drawn, now, i, end, flipLow, flipHigh, renumbered);
            if (i < end) {
                lookMoved(i, false);
                continue;
            }
            if (end == now.size()) break;
            lookMoved(i, true);
            while (next != places.end() && *next == i) ++next;
        }
    });
    if (!restacked.empty() && !keepsDrawingOrder(restacked, changes)) {
        for (const Restacked& r : restacked) {
            damage.add(objects_[r.kind][r.index].extent.clippedTo(view_.width, view_.height));
            changes.push_back({r.kind, r.index, true});
        }
    }
    // Many changes cost less drawn once than measured and drawn.
    if (changes.size() > 64 && changes.size() * 4 > total) return false;

    // The page as the objects find it: its drawing leaves the same state
    // whether it clears the whole board or only a part.
    {
        ExtentSurface probe(board, true);
        drawLabelPage(probe, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
    }
    const SurfaceState objectStart = board.state();

    std::vector<PixelBox> changedExtents(changes.size());
    {
        ExtentSurface measure(board, true);
        for (std::size_t c = 0; c < changes.size(); ++c) {
            const Change& change = changes[c];
            if (!change.drawNow) continue;
            measure.setState(objectStart);
            drawObjectAt(measure, document, {0, change.kind, change.index}, view_.scrollX, view_.scrollY,
                         view_.objectZoom, page.rulerMinX, page.rulerMinY);
            changedExtents[c] = measure.takeExtent();
            damage.add(changedExtents[c].clippedTo(view_.width, view_.height));
        }
    }
    board.setState(startState());

    // The objects' extents and records follow the document.
    forEachObjectList(document, [&, kind = 0](const auto& list) mutable {
        std::vector<Drawn>& drawn = objects_[kind];
        drawn.resize(list.size());
        for (std::size_t i = drawnCounts[kind]; i < list.size(); ++i) drawn[i].outline = outlineOf(list[i]);
        ++kind;
    });
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const Change& change = changes[c];
        Drawn& d = objects_[change.kind][change.index];
        if (!change.drawNow) {
            d.extent = PixelBox{};
            freeCopy(change.kind, d);
            continue;
        }
        withObjectAt(document, change.kind, change.index, [&](const auto& o) {
            d.extent = changedExtents[c];
            d.copy = keepCopy(change.kind, o, d.copy);
        });
    }
    drawnPage_ = page;

    const PixelBox part = damage.clippedTo(view_.width, view_.height);
    lastDamage_ = part;
    if (part.empty()) return true;

    {
        // Clipped to the damaged part, where the page's clear paints too.
        ExtentSurface surface(board, false, part);
        drawLabelPage(surface, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
        for (const DrawingStep& step : drawnOver(document, part)) {
            surface.setState(objectStart);
            drawObjectAt(surface, document, step, view_.scrollX, view_.scrollY, view_.objectZoom,
                         page.rulerMinX, page.rulerMinY);
        }
        surface.setState(objectStart);
        drawGuideLines(surface, document, view_.scrollX, view_.scrollY, view_.guideZoom, page.rulerMinX,
                       page.rulerMinY);
    }
    board.clearClip();
    return true;
}

}  // namespace pelvanto
