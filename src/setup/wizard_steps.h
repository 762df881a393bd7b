#pragma once
// What the set-up wizards (print settings, multi-label printing) share in
// walking their pages: a page stack with its tab strip hidden, Back and Next
// that switch each other on and off at the ends, and a banner of a title, a
// subtitle and a small picture with the step's number.
#include <QPixmap>
#include <span>

class QPainter;
class QWidget;

namespace pelvanto {

class EditBox;

// The names of a wizard's stepping controls.
struct WizardControls {
    const char* pages;     // the tab pages, one per step
    const char* back;      // the Back button
    const char* next;      // the Next button
    const char* title;     // the banner's title label
    const char* subtitle;  // the banner's subtitle label
    const char* banner;    // the banner's picture button
};

// A step's banner texts, translated from window `window` of module 7.
struct WizardStepText {
    int window;
    const char* titleKey;
    const char* title;
    const char* subtitleKey;
    const char* subtitle;
};

// Hides the tab strip and shows the first page only.
void prepareWizardPages(QWidget& window, const WizardControls& controls);

// The page on show; 0 without a page stack.
int currentWizardStep(QWidget& window, const WizardControls& controls);

// One page forward (`direction` +1) or back (−1) where there is one. Back is
// on away from the first page and Next away from the last. The page now on
// show, or -1 without a page stack.
int stepWizard(QWidget& window, const WizardControls& controls, int direction);

// Shows the banner of `step` (the first step's for one out of range): its
// texts and its picture, a sheet that `drawLabels` fills.
void showWizardStep(QWidget& window, const WizardControls& controls, std::span<const WizardStepText> steps,
                    int step, void (*drawLabels)(QPainter&));

// Turns to page `page`: Back on away from the first page, Next away from the
// last.
void turnWizardTo(QWidget& window, const WizardControls& controls, int page);

// A number box of a set-up window and what it may hold (numberInRange).
struct BoxRange {
    const char* name;
    double min;
    double max;
    bool whole;
};
// The first box of `ranges` that the user can type into (not hidden, not
// disabled) on page `page` of the tab pages `pages` (on any page: -1) and that
// holds no number in its range, with its page; no box when every one holds.
struct BoxOutOfRange {
    EditBox* box = nullptr;
    const BoxRange* range = nullptr;
    int page = -1;
};
BoxOutOfRange firstBoxOutOfRange(QWidget& window, const char* pages, std::span<const BoxRange> ranges,
                                 int page);

// The 46-pixel banner picture: a white sheet on the beige ground, the
// labels `drawLabels` puts on it (with the sheet's navy pen) and the step's
// number.
QPixmap wizardBannerPicture(int step, void (*drawLabels)(QPainter&));

}  // namespace pelvanto
