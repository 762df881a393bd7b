#pragma once
// The controls the paragraph and text pages share (data source and field,
// processing rule, font box, text and background colours), bound and shown
// by one routine for both kinds.
#include <string>

#include "properties/field_binding.h"
#include "properties/panel_page.h"

namespace pelvanto {

// Their names on the page.
struct StyledTextNames {
    std::string sources, fields, fieldCaption;
    std::string ruleButton;
    std::string fontBox;
    std::string textPicker, backgroundPicker;
};

// T is ParagraphObject or TextObject.
template <class T>
void bindStyledTextFields(PanelPage& page, const BindingContext& context, const StyledTextNames& names);

// The data-source and field lists of the kind's defaults record, with the
// text and background swatches.
template <class T>
void showStyledTextFields(PanelPage& page, const StyledTextNames& names);

// The rule button's step: the data-processing window on the stored rule;
// a step is recorded also when the window was closed without a change.
template <class T>
void editStyledTextProcessingRule();

// A repaint unless the record is hidden, then one undo step.
template <class T>
void redrawAndRecordStyledText();

}  // namespace pelvanto
