/*
 * Converts between a label's stored information and the window's form, and turns the form's
 * password boxes into a PasswordChange. labelInfoFormOf copies fields out and keeps only whether a
 * password exists. passwordChangeOf decides what OK means. applyLabelInfoForm writes the fields
 * back and acts on that decision.
 */
#include "mainwindow/label_info/label_info_rules.h"

#include "files/label_password.h"

namespace pelvanto {

LabelInfoForm labelInfoFormOf(const LabelInfo& info) {
    LabelInfoForm f;
    f.workName = info.workName;
    f.description = info.description;
    f.showTipOnOpen = info.showTipOnOpen;
    f.author = info.author;
    f.telephone = info.telephone;
    f.fax = info.fax;
    f.postCode = info.postCode;
    f.address = info.address;
    f.email = info.email;
    f.homePage = info.homePage;
    // Only whether the stored password is empty reaches the form.
    f.hasPassword = !info.labelPassword.empty();
    return f;
}

std::optional<PasswordChange> passwordChangeOf(const LabelInfoForm& form) {
    // Removal wins over whatever was typed, even when the two boxes differ.
    if (form.removePassword) return PasswordChange::Remove;
    if (form.password != form.passwordAgain) return std::nullopt;
    return form.password.empty() ? PasswordChange::Unchanged : PasswordChange::Set;
}

void applyLabelInfoForm(const LabelInfoForm& form, PasswordChange change, LabelInfo& info) {
    info.workName = form.workName;
    info.description = form.description;
    info.showTipOnOpen = form.showTipOnOpen;
    info.author = form.author;
    info.telephone = form.telephone;
    info.fax = form.fax;
    info.postCode = form.postCode;
    info.address = form.address;
    info.email = form.email;
    info.homePage = form.homePage;
    if (change == PasswordChange::Remove) info.labelPassword.clear();
    if (change == PasswordChange::Set)
        info.labelPassword = makeLabelPasswordVerifier(form.password).value_or(form.password);
}

}  // namespace pelvanto
