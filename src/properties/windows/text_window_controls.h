#pragma once
// Control rows that the paragraph and text windows share beyond the frame's
// helpers: fixed lists with their translation keys, picture buttons with a
// caption, the tab captions of a window's own key prefix, and the small
// scratch board the picture buttons are painted on.
#include <string>

#include "properties/shared_lists.h"
#include "properties/windows/property_window.h"

namespace pelvanto {

ControlDefinition sizedControl(ControlDefinition c, int height);
ControlDefinition fixedList(const std::string& name, const std::string& parent, int x, int y, int width,
                            const SharedList& items);
// A picture button; with a key its caption is looked up in window 711.
ControlDefinition captionButton(const std::string& name, const std::string& parent, int x, int y, int width,
                                const std::string& caption, const std::string& key = {});
// A tab page of the tab control `tabs`.
ControlDefinition tabPage(const std::string& name, const std::string& tabs, const std::string& caption);
// The board "按钮绘制画板" on the page area.
ControlDefinition buttonBoard();

// The button board is white and takes the focus whenever a page of the
// window's tab control is chosen.
void focusButtonBoardOnPageChange(PropertyWindow& w);

}  // namespace pelvanto
