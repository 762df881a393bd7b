#pragma once
// The font dialogs of the barcode, paragraph and text pages and what the
// arrange toolbar shows of the current object's font and alignment.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/prompts.h"

namespace pelvanto {

// With an object selected: the font dialog of a barcode, paragraph or text;
// nothing for other kinds.
void chooseFontForCurrentType(int32_t typeCode);

// Each: nothing when the kind's record is locked or the dialog is
// cancelled; else the face and size (for paragraphs and texts also the
// colour and the four styles) into the record and the current object, the
// redraw, the page's font box and the toolbar, one undo step. A barcode
// keeps its colour.
void chooseBarcodeFont();
// The barcode font dialog alone: the face and size into the record and the
// current object, with the font box text they make; none when the record is
// locked or the dialog was cancelled. Nothing is redrawn or recorded.
std::optional<std::string> takeBarcodeFont();
void chooseParagraphFont();
void chooseTextFont();

// The font dialog on the paragraph or text record alone, as the property
// windows run it: nothing when locked or cancelled; else the face, size,
// colour and styles into the record and the current object, and the chosen
// font back (the size as stored). No redraw, no undo step.
std::optional<FontChoice> takeParagraphFont();
std::optional<FontChoice> takeTextFont();

// The font box text "face,size[,...]" into the paragraph or text record and
// the current object: the face before the first comma, the whole part of the
// number after it; false, storing nothing, without a comma.
bool storeParagraphFontBox(const std::string& text);
bool storeTextFontBox(const std::string& text);

// The arrange toolbar's font box and style buttons for the paragraph or text
// record.
void showParagraphFontOnToolbar();
void showTextFontOnToolbar();

// The arrange toolbar's alignment buttons for the barcode record.
void updateAlignButtonsForBarcode();

}  // namespace pelvanto
