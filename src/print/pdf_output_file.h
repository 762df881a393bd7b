#pragma once
// The PDF file of a print run, written in the open beside its target and put
// in the target's place only when the run ends well. The new file is created
// exclusively (never through a link or over another file) and renamed over
// the target, which replaces a link at the target rather than writing where
// it points; a run that fails or prints nothing leaves the target as it was
// and no new file behind. The new file is named as platform/work_file.h
// names temporaries, so its name fits wherever the target's fits, and a run
// to the same target removes what a killed run left.
#include <string>

namespace pelvanto {

class PdfOutputFile {
  public:
    PdfOutputFile() = default;
    PdfOutputFile(const PdfOutputFile&) = delete;
    PdfOutputFile& operator=(const PdfOutputFile&) = delete;
    ~PdfOutputFile();

    // Creates the new file in the target's folder; false (errorText says
    // why) when the folder cannot take it or the target is a folder.
    bool create(const std::string& target);
    // Where the printer writes while the run works.
    const std::string& workPath() const { return work_; }
    const std::string& target() const { return target_; }
    // Puts the finished file in the target's place; false when that fails
    // (the new file is then removed).
    bool commit();
    // Removes the new file; the target stays as it was.
    void discard();
    const std::string& errorText() const { return error_; }
    // The same in the interface language.
    const std::string& errorShown() const { return errorShown_; }

  private:
    void closeWork();
    // Why the target cannot be written: `why` in English and as shown.
    void cannotWrite(const std::string& target, const std::string& why, const std::string& whyShown);

    int workFd_ = -1;
    std::string target_;
    std::string work_;
    std::string error_;
    std::string errorShown_;
};

}  // namespace pelvanto
