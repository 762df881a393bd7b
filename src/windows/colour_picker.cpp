#include "windows/colour_picker.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "core/translation.h"
#include "platform/prompts.h"
#include "windows/control_colours.h"

namespace pelvanto {

namespace {

// Item data: the colour, or -1 on the entry that opens the dialog.
constexpr qlonglong kCustomEntry = -1;
constexpr int kExtraRole = Qt::UserRole + 1;

struct NamedColour {
    uint32_t colour;
    const char* key;  // module 7, window 70
    const char* name;
};

constexpr NamedColour kBasicColours[] = {
    {0x000000, "LabTriPubColourName1", "黑色"},    {0x000080, "LabTriPubColourName2", "栗色"},
    {0x008000, "LabTriPubColourName3", "绿色"},    {0x008080, "LabTriPubColourName4", "橄榄色"},
    {0x800000, "LabTriPubColourName5", "藏青色"},  {0x800080, "LabTriPubColourName6", "紫色"},
    {0x808000, "LabTriPubColourName7", "青色"},    {0x808080, "LabTriPubColourName8", "灰色"},
    {0xc0c0c0, "LabTriPubColourName9", "银色"},    {0x0000ff, "LabTriPubColourName10", "红色"},
    {0x00ff00, "LabTriPubColourName11", "亮绿色"}, {0x00ffff, "LabTriPubColourName12", "黄色"},
    {0xff0000, "LabTriPubColourName13", "蓝色"},   {0xff00ff, "LabTriPubColourName14", "洋红色"},
    {0xffff00, "LabTriPubColourName15", "水绿色"}, {0xffffff, "LabTriPubColourName16", "白色"},
};

QString translated(const char* key, const char* text) {
    return QString::fromStdString(translateText(7, 70, key, text));
}

QIcon drawSwatch(uint32_t colour) {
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

// Colours from records each add a swatch: the table starts again past this.
constexpr qsizetype kMostSwatches = 256;

// The swatch of each colour is drawn once a process: every picker of a
// window lists the same colours. The table is never destroyed, so that no
// pixmap is freed after the application has gone.
QIcon swatch(uint32_t colour) {
    static auto* const drawn = new QHash<uint32_t, QIcon>;
    if (const auto found = drawn->constFind(colour); found != drawn->cend()) return *found;
    if (drawn->size() >= kMostSwatches) drawn->clear();
    return *drawn->insert(colour, drawSwatch(colour));
}

QString hexName(uint32_t colour) {
    return QStringLiteral("#%1").arg(qtColourOf(colour).rgb() & 0xffffff, 6, 16, QLatin1Char('0'));
}

}  // namespace

ColourPicker::ColourPicker(QWidget* parent) : ComboBox(parent) {
    setItemIconSize(QSize(24, 12));
    for (const NamedColour& c : kBasicColours) insertColour(count(), c.colour, translated(c.key, c.name));
    addItem(translated("LabTriPubColourName17", "其他颜色..."), kCustomEntry);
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

void ColourPicker::setNoColourEntry(bool shown, const QString& text) {
    const QString caption = text.isEmpty() ? translated("LabTriPubColourName18", "透明") : text;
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
