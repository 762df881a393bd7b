// Exporting the current object, or the whole label, as a picture file: the
// object or label is drawn at zoom 1 on an off-screen board at the display's
// resolution, the export window asks for a clipboard copy, a colour depth and
// a resolution, and the picture is written as the chosen name's extension
// says. A label whose data-bound objects give n records is written as n
// files "1 - name", "2 - name", … beside the chosen name, each with its own
// label's values. The export never changes the design document.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imaging/editor_picture.h"

namespace pelvanto {

struct LabelDocument;
class SourceConnection;

// The export window's answer.
struct ExportChoices {
    bool toClipboard = false;
    int colourDepth = 0;   // bits per pixel; 0 keeps the picture's own
    int resolutionX = -1;  // dots per inch; below 0 (either) keeps the picture's own
    int resolutionY = -1;
    bool operator==(const ExportChoices&) const = default;
};

// Asks the export choices for a picture about to be written to `path`;
// std::nullopt when the user cancels. The export window installs itself as
// the asker; tests may put their own answers in.
using ExportChoicesAsker = std::function<std::optional<ExportChoices>(const std::string& path)>;
ExportChoicesAsker setExportChoicesAsker(ExportChoicesAsker asker);  // the previous one

// Between pictures of a long export: (pictures done, pictures in all, the
// next file's name); false stops the export. Installed by the export window.
using ExportProgress = std::function<bool(int done, int total, const std::string& nextFile)>;
ExportProgress setExportProgress(ExportProgress progress);

// The board picture re-encoded as the choices say.
std::optional<PictureBytes> encodeExportPicture(const PictureBytes& board, const ExportChoices& choices);

// The export window's answer for pictures about to be written to `path`
// (the installed asker's, or the window's; without windows the picture as
// drawn); std::nullopt on Cancel.
std::optional<ExportChoices> askExportChoices(const std::string& path);
// The board re-encoded as the choices say, and put on the clipboard when
// they ask for it.
std::optional<PictureBytes> applyExportChoices(const PictureBytes& board, const ExportChoices& choices);

// Asks the choices for `path` and returns the bytes to write (and puts the
// picture on the clipboard when asked); std::nullopt when the user cancelled
// or the picture could not be encoded: nothing is to be written then.
std::optional<PictureBytes> applyPictureExportOptions(const std::string& path, const PictureBytes& board);

// The board picture of the current object of a kind (its per-kind record),
// 1 mm larger than its box; std::nullopt when that record is not selected or
// the type is no object kind.
std::optional<PictureBytes> drawObjectPicture(std::int32_t typeCode);

// The board picture of a label, 1 mm larger than the page: with the values
// of label `labelNumber` (from 1) read through `connection`, or, for 0, as
// the design shows it. `document` is the export's own copy.
PictureBytes drawLabelPicture(LabelDocument& document, SourceConnection& connection, int labelNumber);

// The numbered file name of label i: "i - name" in the chosen name's folder.
std::string numberedExportPath(const std::string& path, int labelNumber);

// The whole export of one object (the current record of its kind) or of
// the label to `path`, with the result message. True when every file was written.
bool exportObjectPicture(std::int32_t typeCode, const std::string& path);
bool exportLabelPicture(const LabelDocument& document, const std::string& path);

// The command "导出选中对象图片": asks the file name, then exports the current
// object or, with none selected or the label page current, the label.
void exportObjectOrLabelPicture(std::int32_t typeCode);
void cmdExportObjectImage();

}  // namespace pelvanto
