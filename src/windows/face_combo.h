#pragma once
// A font-face combo box shows the face a label stores, also when that face is
// not installed ("Arial", "宋体" on a machine without them): the name is put
// at the top of the list and chosen, instead of leaving the box on another
// face. Drawing finds the installed substitute (surface/face_substitutes.h).
#include <QComboBox>
#include <QString>

namespace pelvanto {

// Chooses the item `face`; a face the list lacks is added first and chosen.
// Only one such added name stays in the list: the one shown last. Emits no
// activation (the user's choice).
void showFaceName(QComboBox& box, const QString& face);

}  // namespace pelvanto
