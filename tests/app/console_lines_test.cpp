// Without a screen a refused command-line run writes each message once on
// standard error, every line beginning with "pelvanto: ": the message box
// the designer would show is said by the run's own line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "files/label_file_writer.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

// Splits on '\n' without keeping an empty piece after a final newline, because start then passes
// the end: "a\n" gives {"a"}, "a\n\nb" gives {"a", "", "b"}, and "" gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Counts overlapping hits, since each search restarts one past the last hit: "aa" in "aaa" counts
// 2.
size_t timesSaid(const std::string& text, const std::string& words) {
    size_t n = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
    return n;
}

TEST(ConsoleLines, ARefusedRunSaysEachMessageOnceOnLinesOfItsOwn) {
    QTemporaryDir home;
    QFile settings(home.filePath("Pvsystem.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // language=2 makes the run speak English, as the expected lines below show. The quantity is
    // what the first case's message names.
    settings.write("[Otherset]\nlanguage=2\n[PrintSetting]\nPrinVolu=3000000000\n");
    settings.close();
    const std::string label = home.filePath("serial.kvx").toStdString();
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1"), label));
    QTemporaryDir runtime;
    struct Case {
        std::string file;
        std::string says;  // the one line, after "pelvanto: "
        std::string once;  // what it says once
    } cases[] = {
        {label, "printing failed: The quantity 3000000000 is more than one run prints",
         "The quantity 3000000000 is more than one run prints"},
        {home.filePath("missing.kvx").toStdString(),
         "printing failed: the label file \"" + home.filePath("missing.kvx").toStdString(), "missing.kvx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With none of these three set, the run has no screen.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        env.insert("XDG_RUNTIME_DIR", runtime.path());  // Qt says nothing of its own
        env.insert("PELVANTO_HOME", home.path());
        env.insert("PELVANTO_PRINT_TO", home.filePath("out.pdf"));
        env.insert("PELVANTO_SPLASH_MS", "0");
        p.setProcessEnvironment(env);
        p.start(PELVANTO_PROGRAM_DIR "/pelvanto", {"pp/", QString::fromStdString(c.file)});
        // -1 waits without a time limit, so a run that never ends hangs the test rather than
        // passing.
        ASSERT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitCode(), 1);
        const std::string said = p.readAllStandardError().toStdString();
        const std::vector<std::string> lines = linesOf(said);
        // Exactly one line: the message is written once and nothing else reaches standard error.
        ASSERT_EQ(lines.size(), 1u) << said;
        // rfind at position 0 tests for a prefix, so the line must begin with the program's name
        // and then the message.
        EXPECT_EQ(lines[0].rfind("pelvanto: " + c.says, 0), 0u) << said;
        // The message's core once, so it is not repeated inside the line either.
        EXPECT_EQ(timesSaid(said, c.once), 1u) << said;
        EXPECT_EQ(said.find("Label printing failed!"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace pelvanto
