#include <QTemporaryDir>

#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_data_window.h"
#include "main_window_fixture.h"
#include "windows/window_definition.h"

namespace pelvanto::test {
namespace {

class BatchDataStartTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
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
        EXPECT_TRUE(writeBatchDataFile(file, recipe, grid));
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
    };
    const std::string file = recipeFile();
    const Case cases[] = {
        {{"bd/", file}, 2},
        {{"bd/", file + ".missing"}, 0},  // opens as without a file
        {{"BD/", file}, -1},
        {{"bd/", file, "extra"}, -1},  // the switch takes exactly one file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        rowsSeen_ = -1;
        start(c.args);
        EXPECT_EQ(rowsSeen_, c.rows);
        EXPECT_TRUE(prompts_.messages().empty());
        window_.reset();
    }
}

}  // namespace
}  // namespace pelvanto::test
