#pragma once
// What the label information window edits, apart from the widgets: the
// form's values taken from a label's information, and the answer of OK.
//
// The label password is never shown: the form only knows whether the label
// has one. Empty password boxes leave it as it is; typed twice alike they
// set a new one; the remove box takes it away.
#include <optional>
#include <string>

#include "core/document_records.h"

namespace pelvanto {

struct LabelInfoForm {
    std::string workName;
    std::string description;
    bool showTipOnOpen = false;
    std::string author;
    std::string telephone;
    std::string fax;
    std::string postCode;
    std::string address;
    std::string email;
    std::string homePage;
    bool hasPassword = false;  // shown; never the password itself
    std::string password;      // the two boxes as typed
    std::string passwordAgain;
    bool removePassword = false;
};

LabelInfoForm labelInfoFormOf(const LabelInfo& info);

enum class PasswordChange { Unchanged, Set, Remove };

// OK on the form: nullopt when the two password boxes differ (the window
// stays open), else what becomes of the password.
std::optional<PasswordChange> passwordChangeOf(const LabelInfoForm& form);

// Writes the form's fields into `info` (the file path is not the form's).
// A new password is kept as its verifier, so the clear text lives no
// longer than the window; should the verifier fail, the text is kept and
// the label file writer refuses to store it in the clear.
void applyLabelInfoForm(const LabelInfoForm& form, PasswordChange change, LabelInfo& info);

}  // namespace pelvanto
