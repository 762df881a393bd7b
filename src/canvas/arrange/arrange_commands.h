// The format toolbar's commands over the selection: align to the first
// selected object, centre on the label page, distribute with the mean gap,
// make the same size. Each ends with one repaint and one undo step; the
// format routines (…SelectedObjects, measureMeanGap, matchSelectionSize)
// change the document only.
#pragma once

#include <cstdint>

#include "core/object_records.h"

namespace pelvanto {

namespace SameSizeMode {
enum Code : int32_t { Width = 10, Height = 11, WidthAndHeight = 12 };
}

// Operations 0 to 7 of ArrangeOperation; the reference is the first matched
// object, page centring centres each object by itself.
void alignSelectedObjects(int32_t operation);
// Operations 0 to 5, on a selection of several objects.
void alignSelection(int32_t operation);
// Operation 6 or 7, on any selection.
void centreSelectionOnPage(int32_t operation);

// Operation 8 or 9: the mean distance between neighbours in walk order; 0
// for fewer than two objects.
float measureMeanGap(int32_t operation);
// Every object after the first placed the mean gap after its predecessor.
// Returns the number of objects matched.
int distributeSelectedObjects(int32_t operation);
// On a selection of several objects; with fewer than two unlocked objects
// nothing is done.
void distributeSelection(int32_t operation);

// Points at or right of (below) the threshold move by delta.
void stretchPointsX(PointList& points, float threshold, float delta);
void stretchPointsY(PointList& points, float threshold, float delta);
// Every matched object takes the first one's width, height or both.
void matchSelectionSize(int32_t mode);
void makeSameSize(int32_t mode);

// The format toolbar's button (0-based, separators counted): 0-5 align,
// 7-8 page centre, 9-10 distribute, 12-14 same size. The rotate buttons
// 16-19 are the property panels' routines and are left to them.
void onFormatToolbarClick(int buttonIndex);

}  // namespace pelvanto
