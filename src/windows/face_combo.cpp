#include "windows/face_combo.h"

namespace pelvanto {

namespace {

// Marks the item showFaceName added for a face the list lacked.
constexpr int kAddedFaceRole = Qt::UserRole + 41;

}  // namespace

void showFaceName(QComboBox& box, const QString& face) {
    if (box.isEditable()) {
        box.setEditText(face);
        return;
    }
    // An earlier added name goes when another face is shown.
    for (int i = box.count() - 1; i >= 0; --i)
        if (box.itemData(i, kAddedFaceRole).toBool() && box.itemText(i) != face) box.removeItem(i);
    int index = box.findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        box.insertItem(0, face);
        box.setItemData(0, true, kAddedFaceRole);
        index = 0;
    }
    box.setCurrentIndex(index);
}

}  // namespace pelvanto
