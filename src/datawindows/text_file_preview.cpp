#include "datawindows/text_file_preview.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <climits>

#include "data/text_layouts.h"

namespace pelvanto {

namespace {

// Files up to this size are counted before the window shows them.
constexpr off_t kCountAtOnceBytes = 1 << 20;

// The count runs beside the window, not in its way: on any processor (the
// program pins its main thread, which a new thread would inherit, to one)
// and at a lower priority.
void runBesideTheWindow() {
    cpu_set_t any;
    CPU_ZERO(&any);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &any);
    sched_setaffinity(0, sizeof any, &any);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

}  // namespace

std::shared_ptr<TextFilePreview> TextFilePreview::open(const std::string& resolvedPath, int layout,
                                                       std::string delimiter, int rows, std::string& why) {
    std::shared_ptr<TextFilePreview> p(new TextFilePreview());
    p->path_ = resolvedPath;
    p->layout_ = layout;
    p->delimiter_ = std::move(delimiter);
    if (!p->reader_.open(resolvedPath, why)) return nullptr;
    // A small file is read and counted at once; of a larger one the first
    // page, and one line more to tell whether the page is the whole file.
    struct stat st {};
    const bool small = ::stat(resolvedPath.c_str(), &st) == 0 && st.st_size <= kCountAtOnceBytes;
    const std::size_t lines =
        small ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(std::max(rows, 0)) + 1;
    if (!p->reader_.findUpTo(lines)) {
        why = "the text file cannot be read";
        return nullptr;
    }
    for (std::size_t r = 0; r < p->reader_.lineCount(); ++r)
        if (layout != 0)
            p->fields_ = std::max(p->fields_, countTextLineFields(p->reader_.line(r), layout, p->delimiter_));
    p->records_ = p->reader_.lineCount();
    p->counted_ = p->reader_.atEnd();
    p->shownUtf8_ = p->reader_.utf8();
    return p;
}

TextFilePreview::~TextFilePreview() { stopCounting(); }

void TextFilePreview::stopCounting() {
    stop_ = true;
    if (counter_.joinable()) counter_.join();
}

int TextFilePreview::recordCount() const {
    return static_cast<int>(std::min<std::size_t>(records_, INT_MAX));
}

std::vector<std::string> TextFilePreview::row(int row) {
    if (row < 0 || !reader_.findUpTo(static_cast<std::size_t>(row) + 1) ||
        static_cast<std::size_t>(row) >= reader_.lineCount())
        return {};
    const std::string line = reader_.line(static_cast<std::size_t>(row));
    std::vector<std::string> cells =
        layout_ == 0 ? std::vector<std::string>{line} : splitTextLine(line, layout_, delimiter_);
    cells.insert(cells.begin(), std::to_string(row + 1));
    return cells;
}

void TextFilePreview::countInBackground(QObject* receiver, std::function<void()> done) {
    if (counted_ || counter_.joinable()) return;
    std::weak_ptr<TextFilePreview> self = weak_from_this();
    counter_ = std::thread([this, self, receiver, done = std::move(done)] {
        runBesideTheWindow();
        summary_ = summarizeTextSource(path_, layout_, delimiter_, stop_);
        if (stop_) return;
        // The receiver outlives the thread (it stops the count before it goes);
        // a posted call it did not run is dropped with it.
        QMetaObject::invokeMethod(
            receiver,
            [self, done] {
                if (auto p = self.lock(); p && p->finishCount()) done();
            },
            Qt::QueuedConnection);
    });
}

bool TextFilePreview::finishCount() {
    if (counted_) return false;
    if (counter_.joinable()) counter_.join();
    counted_ = true;
    if (!summary_.read) {
        // Not counted (the file went or grew past the cap): the lines read
        // are what there is.
        reader_.findUpTo(static_cast<std::size_t>(-1));
        records_ = reader_.lineCount();
        return true;
    }
    if (summary_.utf8 != shownUtf8_) {
        std::string why;
        encodingChanged_ = true;
        reader_.open(path_, why, !summary_.utf8);
    }
    records_ = summary_.lines;
    fields_ = std::max(fields_, summary_.fields);
    return true;
}

}  // namespace pelvanto
