/*
 * Drives a wizard kept in a QTabWidget with its tab strip hidden, finding each control by the name
 * in WizardControls. stepWizard and turnWizardTo change page and switch Back and Next;
 * showWizardStep fills the banner's title, subtitle and picture. firstBoxOutOfRange finds the
 * first number box whose text is out of its range. A control that is not found is skipped.
 */
#include "setup/wizard_steps.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/translation.h"
#include "windows/edit_box.h"
#include "windows/spin_rule.h"
#include "windows/window_definition.h"

namespace pelvanto {

void prepareWizardPages(QWidget& window, const WizardControls& controls) {
    auto* tabs = findControl<QTabWidget>(window, controls.pages);
    if (!tabs) return;
    tabs->tabBar()->hide();
    // Only the page on show keeps its controls visible.
    for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->setVisible(i == 0);
    tabs->setCurrentIndex(0);
}

int currentWizardStep(QWidget& window, const WizardControls& controls) {
    auto* tabs = findControl<QTabWidget>(window, controls.pages);
    return tabs ? tabs->currentIndex() : 0;
}

int stepWizard(QWidget& window, const WizardControls& controls, int direction) {
    auto* tabs = findControl<QTabWidget>(window, controls.pages);
    if (!tabs) return -1;
    const int last = tabs->count() - 1;
    // Any direction not above zero steps back.
    const bool forward = direction > 0;
    const int target = tabs->currentIndex() + (forward ? 1 : -1);
    // A move re-enables the button pointing the other way, since the page left behind is no longer
    // an end.
    if (target >= 0 && target <= last) {
        if (auto* b = findControl<QWidget>(window, forward ? controls.back : controls.next))
            b->setEnabled(true);
        tabs->setCurrentIndex(target);
    }
    // Checked even when no move happened; with three pages, forward from 1 to 2 turns Next off.
    if (tabs->currentIndex() == (forward ? last : 0))
        if (auto* b = findControl<QWidget>(window, forward ? controls.next : controls.back))
            b->setEnabled(false);
    return tabs->currentIndex();
}

void turnWizardTo(QWidget& window, const WizardControls& controls, int page) {
    auto* tabs = findControl<QTabWidget>(window, controls.pages);
    // A page out of range leaves pages and buttons untouched.
    if (!tabs || page < 0 || page >= tabs->count()) return;
    tabs->setCurrentIndex(page);
    if (auto* b = findControl<QWidget>(window, controls.back)) b->setEnabled(page > 0);
    if (auto* b = findControl<QWidget>(window, controls.next)) b->setEnabled(page < tabs->count() - 1);
}

BoxOutOfRange firstBoxOutOfRange(QWidget& window, const char* pages, std::span<const BoxRange> ranges,
                                 int page) {
    auto* tabs = findControl<QTabWidget>(window, pages);
    for (const BoxRange& range : ranges) {
        auto* box = findControl<EditBox>(window, range.name);
        // isHidden reads the box's own flag, so a box on a page not on show is still checked.
        if (!box || box->isHidden() || !box->isEnabled()) continue;
        int at = -1;
        // The last tab page containing the box, or -1 when no page holds it or there is no page
        // stack.
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(box)) at = i;
        if (page >= 0 && at != page) continue;
        if (!numberInRange(box->text().toStdString(), range.min, range.max, range.whole))
            return {box, &range, at};
    }
    return {};
}

void showWizardStep(QWidget& window, const WizardControls& controls, std::span<const WizardStepText> steps,
                    int step, void (*drawLabels)(QPainter&)) {
    if (steps.empty()) return;
    const int i = step >= 0 && static_cast<size_t>(step) < steps.size() ? step : 0;
    const WizardStepText& t = steps[static_cast<size_t>(i)];
    if (auto* l = findControl<QLabel>(window, controls.title))
        l->setText(QString::fromStdString(translateText(7, t.window, t.titleKey, t.title)));
    if (auto* l = findControl<QLabel>(window, controls.subtitle))
        l->setText(QString::fromStdString(translateText(7, t.window, t.subtitleKey, t.subtitle)));
    if (auto* b = findControl<QPushButton>(window, controls.banner)) {
        b->setIcon(wizardBannerPicture(i, drawLabels));
        b->setIconSize(QSize(46, 46));
    }
}

QPixmap wizardBannerPicture(int step, void (*drawLabels)(QPainter&)) {
    QPixmap picture(46, 46);
    picture.fill(QColor(239, 237, 226));
    QPainter painter(&picture);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(8, 4, 30, 38);
    // drawLabels runs with the navy pen and white brush set above.
    if (drawLabels) drawLabels(painter);
    painter.setPen(QColor(128, 0, 0));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    // Step 0 shows 1, bold dark red at the sheet's lower right, drawn after drawLabels so it sits
    // on top.
    painter.drawText(QRect(26, 28, 20, 18), Qt::AlignCenter, QString::number(step + 1));
    return picture;
}

}  // namespace pelvanto
