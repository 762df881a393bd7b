#pragma once
// The new-label wizard's window as data: its controls, their places and the
// keys of their captions (module 8, window 85 unless a control names another).
#include <span>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& newLabelWizardDefinition();

// The labels whose translated caption gets a suffix after the lookup
// ("宽度" + "(&W):"), and the control a label's mnemonic moves to.
struct CaptionSuffix {
    const char* label;
    const char* suffix;
    const char* buddy;  // empty: none
};
std::span<const CaptionSuffix> newLabelWizardCaptionSuffixes();

}  // namespace pelvanto
