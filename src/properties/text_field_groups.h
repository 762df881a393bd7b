#pragma once
// The content-type switch of a text's field groups on widgets: the text page
// of the panel and the data page of the text property window name the
// type-dependent captions and controls alike.
#include <QWidget>
#include <cstdint>
#include <string>

namespace pelvanto {

// Shows, enables and greys the groups of content type `type` among the
// controls under `root`, by textGroupStates with the grouping list's and the
// data-source list's present indexes. `contentCaption` names the content
// box's caption; empty where it has none (the window).
void enableTextFieldsByContentType(QWidget& root, int32_t type, const std::string& contentCaption);

}  // namespace pelvanto
