#pragma once
// The system settings window "参数设置": three pages of the 22 settings.
// Its controls are named after their keys ("pagecolor"; option buttons
// "auxiline.0" to "auxiline.3").
#include <vector>

#include "mainwindow/settings/settings_rules.h"
#include "windows/window_definition.h"

class QWidget;

namespace pelvanto {

const WindowDefinition& systemSettingsWindowDefinition();

// The controls of a built window from the values, and back.
void showSettingValues(QWidget& window, const std::vector<SettingValue>& values);
std::vector<SettingValue> settingValuesOf(QWidget& window);

// cmdSystemSettings: shows the window modally (OK saves), then has the main
// window apply the settings to the screen.
void cmdSystemSettings();

}  // namespace pelvanto
