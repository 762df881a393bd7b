#pragma once
// Captions shown whole in every language. A window definition sizes its
// labels, check boxes, option buttons, buttons, combo boxes and tab rows for
// the built-in Chinese texts; a translated text may need more room. Whenever
// a container of defined controls shows or a caption in it changes, each
// caption that does not fit takes the room its text needs where that room is
// free (to the right, to the left for right-aligned and to both sides for
// centred captions); else room is made for it (the control grows, the
// controls after it move along, its containers and window grow as needed:
// make_room.h); a label that still does not fit wraps into free room below
// (a wrapped label: room is made below it); what still does not fit gets a
// smaller font, never below 8 points. A combo box's drop-down shows its
// longest entry whole.
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace pelvanto {

// What the builder marks each control with (its kind, its designed place,
// a value field): control_marks.h.

// Whether the builder made `w` as a button (a push or picture button).
bool isDefinedButton(const QWidget& w);

// Fits the captions among the children of every container of `window`'s
// defined controls whenever they show or their captions change (now, for
// those already shown).
void installCaptionFitting(QWidget& window);

// Fits the caption controls among the direct children of `container` now.
void fitCaptionsIn(QWidget& container);
// Fits one combo box now, as fitCaptionsIn fits it among its siblings.
void fitComboBox(QComboBox& combo);

// How many times fitCaptionsIn has run in this process: a shown window that
// has come to rest adds none.
int captionFittingPasses();

// `font`, made smaller in half points (down to 8 points) until `text` fits
// on one line in `width` pixels, for captions painted into pictures.
QFont fontToFit(QFont font, const QString& text, int width);

// Whether the caption of `control` is shown whole: it fits its width, a
// word-wrapped label also its height.
bool captionFits(const QWidget& control);

// The width column `section` of a header needs to show its title whole.
int columnTitleWidthNeeded(const QHeaderView& header, int section);

// Whether the text a combo box shows fits the field of its box.
bool comboTextFits(const QComboBox& combo);
// The width `combo` needs to show its current text whole.
int comboWidthNeeded(const QComboBox& combo);

// The width the caption of `control` needs on one line (0: no caption to fit).
int captionWidthNeeded(const QWidget& control);

// The room a control at `at` may grow into within a parent of `parentSize`
// without covering one of `others` (the siblings that do not already overlap
// it), keeping 2 pixels from a neighbour beside it: how far its right edge
// may go, its left edge, and its bottom edge.
struct CaptionRoom {
    int right, left, bottom;
};
CaptionRoom captionRoom(const QRect& at, QSize parentSize, const std::vector<QRect>& others);

// The new place of a caption control at `at` that needs `needed` pixels of
// width, growing as its alignment says and no farther than `room` allows.
QRect grownCaptionRect(const QRect& at, int needed, Qt::Alignment alignment, const CaptionRoom& room);

}  // namespace pelvanto
