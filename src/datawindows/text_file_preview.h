#pragma once
// A text file as the data-source window shows it: its lines read only as far
// as the grid has reached, while the records and the widest line are counted
// on a thread of their own, so a file of a million lines opens at once.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/text_source_reader.h"

namespace pelvanto {

class TextFilePreview : public std::enable_shared_from_this<TextFilePreview> {
  public:
    // Opens the file and reads its first `rows` lines; null with the reason
    // when it cannot be read.
    static std::shared_ptr<TextFilePreview> open(const std::string& resolvedPath, int layout,
                                                 std::string delimiter, int rows, std::string& why);
    TextFilePreview(const TextFilePreview&) = delete;
    TextFilePreview& operator=(const TextFilePreview&) = delete;
    ~TextFilePreview();

    // The records and fields are counted (the whole file was read or counted).
    bool counted() const { return counted_; }
    // The records and the most fields of a line, of the whole file once counted.
    int recordCount() const;
    std::size_t fieldCount() const { return fields_; }
    // The count found lines in another encoding than the first ones showed:
    // the rows made so far read differently now.
    bool encodingChanged() const { return encodingChanged_; }
    // The cells of record `row` (from 0): its number, then the line or its
    // fields; empty past the end of the file.
    std::vector<std::string> row(int row);

    // Counts the rest of the file on a thread; `done` then runs on the
    // receiver's thread, unless the count was finished meanwhile. The
    // receiver calls stopCounting before it goes.
    void countInBackground(QObject* receiver, std::function<void()> done);
    // Waits for the count and takes it in; false when it was in already.
    bool finishCount();
    // Stops a count under way and waits for its thread.
    void stopCounting();

  private:
    TextFilePreview() = default;

    std::string path_;
    int layout_ = 0;
    std::string delimiter_;
    TextSourceReader reader_;
    bool counted_ = false;
    bool encodingChanged_ = false;
    bool shownUtf8_ = true;  // how the first lines were read
    std::size_t fields_ = 1;
    std::size_t records_ = 0;
    std::thread counter_;
    std::atomic<bool> stop_{false};
    TextSourceSummary summary_;  // written by the counting thread before it ends
};

}  // namespace pelvanto
