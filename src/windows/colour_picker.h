#pragma once
// A colour drop-down: an optional "no colour" entry, the sixteen basic
// colours, the colour set by the program when it is none of them, and a last
// entry that opens the colour dialog. Colours are 0x00BBGGRR as the records
// hold them; the records' kNoColour stands for none (transparent).
#include <cstdint>

#include "core/object_types.h"
#include "windows/combo_box.h"

namespace pelvanto {

// The records' "no colour" as the toolkit carries colours (unsigned).
inline constexpr uint32_t kNoPickerColour = static_cast<uint32_t>(kNoColour);

class ColourPicker : public ComboBox {
    Q_OBJECT
  public:
    explicit ColourPicker(QWidget* parent = nullptr);

    uint32_t colour() const;
    // Shows `colour` without emitting colourChosen; kNoPickerColour shows the
    // "no colour" entry (added when the picker has none).
    void setColour(uint32_t colour);

    // Shows or removes the "no colour" entry; an empty caption gives the
    // language pack's "透明".
    void setNoColourEntry(bool shown, const QString& caption = {});
    void setCustomCaption(const QString& caption);

  signals:
    // The user chose a colour (from the list or the colour dialog).
    void colourChosen(uint32_t colour);

  private:
    void onActivated(int index);
    int indexOfColour(uint32_t colour) const;
    int customIndex() const { return count() - 1; }
    void insertColour(int index, uint32_t colour, const QString& caption);

    int lastIndex_ = 0;
};

}  // namespace pelvanto
