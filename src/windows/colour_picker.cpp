#include "windows/colour_picker.h"

#include <QPainter>
#include <QPixmap>

#include "platform/prompts.h"
#include "windows/control_colours.h"

namespace pelvanto {

namespace {

// Item data: the colour, or -1 on the entry that opens the dialog.
constexpr qlonglong kCustomEntry = -1;
constexpr int kExtraRole = Qt::UserRole + 1;

struct NamedColour {
    uint32_t colour;
    const char* name;
};

constexpr NamedColour kBasicColours[] = {
    {0x000000, "黑色"},   {0x000080, "栗色"},   {0x008000, "绿色"},   {0x008080, "橄榄色"},
    {0x800000, "藏青色"}, {0x800080, "紫色"},   {0x808000, "青色"},   {0x808080, "灰色"},
    {0xc0c0c0, "银色"},   {0x0000ff, "红色"},   {0x00ff00, "亮绿色"}, {0x00ffff, "黄色"},
    {0xff0000, "蓝色"},   {0xff00ff, "洋红色"}, {0xffff00, "水绿色"}, {0xffffff, "白色"},
};

QIcon swatch(uint32_t colour) {
    QPixmap pixmap(24, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    if (colour == kNoPickerColour) {
        p.drawLine(1, 10, 22, 1);  // a crossed-out box: nothing is drawn
    } else {
        p.setBrush(qtColourOf(colour));
    }
    p.drawRect(0, 0, 23, 11);
    return QIcon(pixmap);
}

QString hexName(uint32_t colour) {
    return QStringLiteral("#%1").arg(qtColourOf(colour).rgb() & 0xffffff, 6, 16, QLatin1Char('0'));
}

}  // namespace

ColourPicker::ColourPicker(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(24, 12));
    for (const NamedColour& c : kBasicColours) insertColour(count(), c.colour, QString::fromUtf8(c.name));
    addItem(QStringLiteral("其他颜色..."), kCustomEntry);
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, &ColourPicker::onActivated);
}

void ColourPicker::insertColour(int index, uint32_t colour, const QString& caption) {
    insertItem(index, swatch(colour), caption, static_cast<qlonglong>(colour));
}

uint32_t ColourPicker::colour() const {
    const qlonglong v = currentData().toLongLong();
    return v == kCustomEntry ? 0 : static_cast<uint32_t>(v);
}

int ColourPicker::indexOfColour(uint32_t colour) const { return findData(static_cast<qlonglong>(colour)); }

void ColourPicker::setColour(uint32_t colour) {
    if (colour != kNoPickerColour) colour &= 0xffffff;  // records may carry stray high bits
    int index = indexOfColour(colour);
    if (index < 0 && colour == kNoPickerColour) {
        setNoColourEntry(true);
        index = 0;
    } else if (index < 0) {
        // One entry holds a colour from outside the list; a new one replaces it.
        index = findData(true, kExtraRole);
        if (index < 0) {
            index = customIndex();
            insertColour(index, colour, hexName(colour));
            setItemData(index, true, kExtraRole);
        } else {
            setItemData(index, static_cast<qlonglong>(colour));
            setItemText(index, hexName(colour));
            setItemIcon(index, swatch(colour));
        }
    }
    setCurrentIndex(index);
    lastIndex_ = index;
}

void ColourPicker::setNoColourEntry(bool shown, const QString& caption) {
    const int present = indexOfColour(kNoPickerColour);
    if (shown && present < 0) {
        insertColour(0, kNoPickerColour, caption);
        lastIndex_ = currentIndex();
    } else if (shown) {
        setItemText(present, caption);
    } else if (present >= 0) {
        removeItem(present);
        lastIndex_ = currentIndex();
    }
}

void ColourPicker::setCustomCaption(const QString& caption) { setItemText(customIndex(), caption); }

void ColourPicker::onActivated(int index) {
    if (itemData(index).toLongLong() != kCustomEntry) {
        setCurrentIndex(index);
        lastIndex_ = index;
        emit colourChosen(colour());
        return;
    }
    const uint32_t previous = static_cast<uint32_t>(itemData(lastIndex_).toLongLong());
    setCurrentIndex(lastIndex_);  // shown again if the dialog is cancelled
    const std::optional<uint32_t> chosen =
        prompts().chooseColour(previous == kNoPickerColour ? 0xffffff : previous);
    if (!chosen) return;
    setColour(*chosen);
    emit colourChosen(colour());
}

}  // namespace pelvanto
