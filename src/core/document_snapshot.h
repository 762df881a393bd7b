#pragma once
// A recorded state of a label document whose parts are shared: a snapshot
// taken against an earlier one holds that one's objects (and object lists)
// wherever they did not change, so recording an edit costs one comparison
// per object and a copy of the objects the edit changed only. Shared parts
// are never written; a snapshot is a value like the document it records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "core/changed_objects.h"
#include "core/document_records.h"

namespace pelvanto {

// An object's place in the stack (its sequence number and layer).
struct Stacking {
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    bool operator==(const Stacking&) const = default;
};

// The stored objects of one list, in its order. Copies share the list of
// them until one is written: a list whose objects all stayed, only moved up
// or down the stack, is recorded without touching an object.
template <class T>
class StoredRecords {
  public:
    using Entries = std::vector<std::shared_ptr<const T>>;

    StoredRecords() : entries_(std::make_shared<Entries>()) {}
    explicit StoredRecords(Entries entries) : entries_(std::make_shared<Entries>(std::move(entries))) {}

    std::size_t size() const { return entries_->size(); }
    const std::shared_ptr<const T>& operator[](std::size_t i) const { return (*entries_)[i]; }
    typename Entries::const_iterator begin() const { return entries_->begin(); }
    typename Entries::const_iterator end() const { return entries_->end(); }
    // Whether the two hold one list (and so the same objects).
    bool sharedWith(const StoredRecords& other) const { return entries_ == other.entries_; }
    // Puts `object` at i, copying the list first where it is shared.
    void replace(std::size_t i, std::shared_ptr<const T> object) {
        if (entries_.use_count() > 1) entries_ = std::make_shared<Entries>(*entries_);
        (*entries_)[i] = std::move(object);
    }

  private:
    std::shared_ptr<Entries> entries_;
};

// One recorded object list: the objects, and apart from them their stacking
// numbers (all zero for a kind without them), so an object that only moved
// up or down the stack (each object above a deleted one) is still shared.
// A stored object's own stacking numbers are not read: they are those it
// had when it was first stored.
template <class T>
struct StoredObjects {
    using Object = T;
    StoredRecords<T> objects;
    std::shared_ptr<const std::vector<Stacking>> stacking;
};

template <class T>
using SharedObjects = std::shared_ptr<const StoredObjects<T>>;

class DocumentSnapshot {
  public:
    // The empty document.
    DocumentSnapshot();
    // `document` as it stands, sharing with `base` what it holds unchanged.
    // The stacking numbers of `document`'s objects are set aside and put
    // back while they are compared.
    DocumentSnapshot(LabelDocument& document, const DocumentSnapshot& base);
    // The same after an edit that names the objects it changed since `base`
    // was taken: those are compared in full, every other object only for
    // its outline (changed_objects.h), a list of another length in full
    // unless the edit named every object it erased from it.
    DocumentSnapshot(LabelDocument& document, const DocumentSnapshot& base, const ChangedObjects& changed);

    // The whole document (a deep copy).
    LabelDocument document() const;
    // Makes `document` equal to this snapshot, writing only what differs;
    // `written`, when given, gets the objects written in lists that kept
    // their length (changed_objects.h).
    void restoreInto(LabelDocument& document, ChangedObjects* written = nullptr) const;
    // The same for a document last recorded as `held` (and edited since
    // only as changed_objects.h allows an edit that is not recorded): the
    // objects this snapshot shares with `held` are looked at for their
    // outline only.
    void restoreInto(LabelDocument& document, const DocumentSnapshot& held, ChangedObjects* written) const;
    // Whether `document` holds what this snapshot holds, the selection of
    // its objects and its current kind aside. The document's selection
    // flags are flipped and put back during the comparison.
    bool sameContent(LabelDocument& document) const;
    // Whether the objects of the two snapshots differ other than in their
    // selection.
    bool objectsDifferFrom(const DocumentSnapshot& other) const;
    // Whether the two snapshots hold the same document, the selection of its
    // objects, its current kind and the file it was last saved to aside.
    // Parts one shares with the other are not compared.
    bool sameContentAs(const DocumentSnapshot& other) const;
    // `document` holds this snapshot; selects in it what was selected in
    // `later` (a snapshot taken after an edit of this one), and the objects
    // of this snapshot the edit replaced or removed.
    void selectAsIn(const DocumentSnapshot& later, LabelDocument& document) const;
    // About how many bytes this snapshot holds that `earlier` does not
    // share: its own object lists, stacking numbers and objects (each with
    // its point list; picture bytes are shared buffers and not counted).
    std::size_t bytesBeyond(const DocumentSnapshot& earlier) const;

  private:
    struct Header {
        int32_t currentType = 0;
        LabelInfo info;
        PrintLayout printLayout;
        LabelPage page;
    };
    void restoreHeaderInto(LabelDocument& document) const;

    std::shared_ptr<const Header> header_;
    std::tuple<SharedObjects<BarcodeObject>, SharedObjects<LineObject>, SharedObjects<CurveObject>,
               SharedObjects<CircleObject>, SharedObjects<RectangleObject>, SharedObjects<DiamondObject>,
               SharedObjects<PolygonObject>, SharedObjects<FilledRectangleObject>,
               SharedObjects<ParagraphObject>, SharedObjects<TextObject>, SharedObjects<PictureObject>,
               SharedObjects<DataSourceObject>, SharedObjects<RfidObject>, SharedObjects<GuideLine>>
        lists_;

    template <class T>
    const SharedObjects<T>& list() const {
        return std::get<SharedObjects<T>>(lists_);
    }
    template <class T>
    SharedObjects<T>& list() {
        return std::get<SharedObjects<T>>(lists_);
    }
};

// The undo history: snapshots oldest first, numbered from 1 by
// `Program::undoPosition` over every snapshot recorded since the history
// was last emptied, and `recorded`, the document as the last recording, step
// or restart left it, whether or not undo is switched on. Only the newest
// are kept: the oldest that no undo can reach are dropped (`dropOldest`),
// and their numbers stay given, so a position names the same snapshot for as
// long as it is kept. Indexing gives a deep copy of a snapshot's document.
// Each kept snapshot after the first has what it holds beyond the one before
// it counted (`heldBytes`), so that the history can be kept within a budget.
struct UndoHistory {
    DocumentSnapshot recorded;

    // Snapshots recorded, the dropped ones included.
    size_t size() const { return dropped_ + kept_.size(); }
    bool empty() const { return size() == 0; }
    // Snapshots kept, and the number of the oldest one (size() + 1 when none).
    size_t kept() const { return kept_.size(); }
    size_t oldest() const { return dropped_ + 1; }
    // Snapshot i (from 0 over every one recorded); one dropped reads as the
    // oldest kept.
    const DocumentSnapshot& at(size_t i) const { return kept_[i < dropped_ ? 0 : i - dropped_]; }
    LabelDocument operator[](size_t i) const { return at(i).document(); }
    LabelDocument back() const { return kept_.back().document(); }
    // Keeps the first n snapshots, or adds empty ones up to n.
    void resize(size_t n) {
        dropped_ = std::min(dropped_, n);
        kept_.resize(n - dropped_);
        recount();
    }
    // Adds the newest snapshot.
    void push(DocumentSnapshot snapshot) {
        if (costs_.size() != kept_.size()) recount();
        costs_.push_back(kept_.empty() ? 0 : snapshot.bytesBeyond(kept_.back()));
        held_ += costs_.back();
        kept_.push_back(std::move(snapshot));
    }
    // Drops the snapshots from i (from 0, as `at`) on.
    void dropFrom(size_t i) {
        if (i >= size()) return;
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i < dropped_ ? 0 : i - dropped_),
                    kept_.end());
        dropped_ = std::min(dropped_, i);
        recount();
    }
    // Drops the `n` oldest snapshots kept: the oldest one left holds the rest.
    void dropOldest(size_t n) {
        if (costs_.size() != kept_.size()) recount();
        n = std::min(n, kept_.size());
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(n));
        costs_.erase(costs_.begin(), costs_.begin() + static_cast<std::ptrdiff_t>(n));
        dropped_ += n;
        if (!costs_.empty()) costs_.front() = 0;
        held_ = 0;
        for (size_t c : costs_) held_ += c;
    }
    // About how many bytes the kept snapshots hold beyond the oldest one.
    size_t heldBytes() const { return held_; }
    // Empties the history and gives its memory back.
    void clear() {
        std::vector<DocumentSnapshot>().swap(kept_);
        std::vector<size_t>().swap(costs_);
        dropped_ = held_ = 0;
        recorded = DocumentSnapshot();
    }

  private:
    // The costs again, for snapshots changed as a whole.
    void recount() {
        costs_.assign(kept_.size(), 0);
        held_ = 0;
        for (size_t i = 1; i < kept_.size(); ++i) held_ += costs_[i] = kept_[i].bytesBeyond(kept_[i - 1]);
    }

    std::vector<DocumentSnapshot> kept_;
    std::vector<size_t> costs_;  // per kept snapshot: bytes beyond the one before (0 for the first)
    size_t dropped_ = 0;         // the oldest snapshots, no longer kept
    size_t held_ = 0;
};

}  // namespace pelvanto
