#pragma once
// The Qt implementation of the prompts service (QMessageBox, QInputDialog,
// QFileDialog, QColorDialog, QFontDialog). The only place below the windows
// that uses Qt Widgets; the program installs it at start-up.
#include "platform/prompts.h"

namespace pelvanto {

class QtPrompts : public Prompts {
  public:
    int messageBox(std::string_view text, int style, std::string_view title) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view initial, bool hidden) override;
    std::optional<int32_t> inputInteger(std::string_view title, std::string_view prompt) override;
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
};

// The Qt filter list ("desc (*.kvx)", ...) for a "desc|pattern|..." filter.
std::string qtFilterList(std::string_view filter);

}  // namespace pelvanto
