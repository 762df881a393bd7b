#pragma once
// The colour picker reached through plain widgets: the pages and windows
// find their pickers by name as QWidget and need not know the picker class.
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace pelvanto {

// Shows `colour` in the picker without running its handler; nothing when
// `picker` is not a colour picker.
void showPickerColour(QWidget* picker, uint32_t colour);
uint32_t pickerColour(QWidget* picker);
// Runs `handler` on every colour the user chooses.
void onPickerColourChosen(QWidget* picker, std::function<void(uint32_t)> handler);
// Chooses `colour` as the user would (tests and scripted use).
void choosePickerColour(QWidget* picker, uint32_t colour);

}  // namespace pelvanto
