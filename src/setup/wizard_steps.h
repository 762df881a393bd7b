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

// The 46-pixel banner picture: a white sheet on the beige ground, the
// labels `drawLabels` puts on it (with the sheet's navy pen) and the step's
// number.
QPixmap wizardBannerPicture(int step, void (*drawLabels)(QPainter&));

}  // namespace pelvanto
