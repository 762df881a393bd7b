/*
 * Starts the main window with command-line arguments and checks whether the batch data window
 * opens on the named file, how many grid rows it shows and what failure message appears. SetUp
 * installs a modal-window driver that stores the batch window's row count in rowsSeen_ and rejects
 * the window so start returns. TearDown puts the previous driver back before the base teardown.
 * Each case resets rowsSeen_ and the prompts, starts, checks the results, then destroys the
 * window.
 */
#include <sys/stat.h>

#include <QTemporaryDir>

#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_data_window.h"
#include "main_window_fixture.h"
#include "platform/typed_file.h"
#include "windows/window_definition.h"

namespace pelvanto::test {
namespace {

class BatchDataStartTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The driver this replaces is kept so TearDown can restore it, since the lambda holds this
        // fixture.
        previous_ = setModalWindowDriver([this](QWidget& window) {
            if (auto* batch = dynamic_cast<BatchDataWindow*>(&window)) {
                rowsSeen_ = batch->grid().rowCount();
                batch->reject();
            }
        });
    }
    void TearDown() override {
        setModalWindowDriver(previous_);
        MainWindowTest::TearDown();
    }
    std::string recipeFile() {
        const std::string file = dir_.filePath("series.vdb").toStdString();
        BatchRecipe recipe;
        recipe.dataType = 0;
        recipe.start = "5";
        recipe.quantity = "2";
        BatchGrid grid;
        resetBatchGrid(grid);
        // The quantity "2" is the row count the first case expects.
        EXPECT_TRUE(writeBatchDataFile(file, recipe, grid));
        return file;
    }

    // A file of ours that holds its tag and marker and ends there.
    std::string cutFile() {
        const std::string file = dir_.filePath("cut.vdb").toStdString();
        TypedValueFile out;
        EXPECT_TRUE(out.create(file, filePassword(FilePassword::LabelFiles), kBatchDataFileStrength));
        EXPECT_TRUE(out.writeText(kBatchDataFileTag));
        EXPECT_TRUE(out.writeBytes(std::string_view(batchDataFileMarkerBytes())));
        EXPECT_TRUE(out.close());
        return file;
    }
    std::string fifo() {
        const std::string file = dir_.filePath("pipe.vdb").toStdString();
        // A named pipe exists but is not a regular file, and the case that uses it expects the
        // message naming pipe.vdb.
        EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
        return file;
    }

    int rowsSeen_ = -1;  // -1: the window did not open

  private:
    QTemporaryDir dir_;
    ModalWindowDriver previous_;
};

TEST_F(BatchDataStartTest, TheSwitchOpensTheWindowOnTheFile) {
    struct Case {
        std::vector<std::string> args;
        int rows;
        std::string message;  // what the failure message holds; empty: none shown
    };
    const std::string file = recipeFile();
    const Case cases[] = {
        {{"bd/", file}, 2, ""},
        {{"bd/", file + ".missing"}, 0, ""},  // opens as without a file
        {{"BD/", file}, -1, ""},
        {{"bd/", file, "extra"}, -1, ""},  // the switch takes exactly one file
        // A file that is there but cannot be read says why.
        {{"bd/", fifo()}, 0, "pipe.vdb 不是普通文件"},
        {{"bd/", cutFile()}, 0, "cut.vdb 不完整"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        // Reset so a case where the window does not open reads -1, not the previous case's rows.
        rowsSeen_ = -1;
        prompts_.clear();
        start(c.args);
        EXPECT_EQ(rowsSeen_, c.rows);
        const std::vector<std::string> shown = prompts_.messages();
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            // rfind with position 0 can only match at the start, so this checks that the message
            // begins with the prefix.
            EXPECT_EQ(shown[0].rfind("打开编制数据文件失败！", 0), 0u) << shown[0];
            EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
        }
        window_.reset();
    }
}

}  // namespace
}  // namespace pelvanto::test
