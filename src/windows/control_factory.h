#pragma once
// Creates the widget of one control definition; buildWindow places it.
#include <QWidget>
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

// Translates the texts of one control: its caption and its numbered items.
struct ControlTexts {
    int module = 0;
    int window = 0;
    std::string caption;  // already translated
    // The n-th item (from 1): with an "itemKey" prefix, translateText(prefix + n)
    // with `fallback` as the default; else `fallback` itself.
    std::string item(const ControlDefinition& control, int n, const std::string& fallback) const;
};

// A new widget of the control's kind with its caption and options applied,
// a child of `parent`.
QWidget* createControl(const ControlDefinition& control, const ControlTexts& texts, QWidget* parent);

// Puts `page` into the tab control `tabs` as its next page, captioned from
// the page's caption or the tab control's "tab" and "itemKey" options; a
// page with the option `origin` "tabs" counts its controls from the tab
// control's top left (see PageTabs).
void addTabPage(QWidget& tabs, const ControlDefinition& tabsDefinition, const ControlTexts& tabsTexts,
                QWidget& page, const ControlDefinition& pageDefinition, const std::string& pageCaption);

}  // namespace pelvanto
