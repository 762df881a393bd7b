// Batch data from the Tools menu: a series generated, exported as an Excel
// workbook and as an Access database, and imported back into a fresh grid,
// the table chosen from the list the import window shows.
#include <QLineEdit>
#include <QListWidget>

#include "datawindows/batch/batch_data_window.h"
#include "journey_fixture.h"

namespace pelvanto {
namespace {

using BatchDataJourney = test::Journey;

// Finds the edit box by its object name. A failed ASSERT here returns only from this helper, so
// the calling handler goes on.
void set(QWidget& window, const char* box, const char* text) {
    auto* edit = findControl<QLineEdit>(window, box);
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(QString::fromUtf8(text));
}

// Events are processed after the click so that the work the button queues is done before the next
// step reads the window.
void clickButton(QWidget& window, const char* button) {
    auto* b = findControl<QPushButton>(window, button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// The import window: the table `name` clicked in its list, then OK.
std::function<void(QWidget&)> chooseTable(const std::string& name, std::vector<std::string>& listed) {
    // `listed` is held by reference, so the caller's vector must outlive the window. Every table
    // shown is recorded before one is picked.
    return [name, &listed](QWidget& window) {
        auto* tables = findControl<QListWidget>(window, "表名列表框");
        ASSERT_NE(tables, nullptr) << window.objectName().toStdString();
        for (int i = 0; i < tables->count(); ++i) listed.push_back(tables->item(i)->text().toStdString());
        const auto found = tables->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        // The click lands at the centre of the item's rectangle in the viewport, so the list
        // selects the item as a user's mouse click would.
        QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(found[0]).center());
        clickButton(window, "按钮1");
    };
}

TEST_F(BatchDataJourney, GeneratedExportedAndImportedBackChoosingTheTable) {
    start();
    const std::string workbook = path("series.xls"), database = path("series.mdb");
    std::vector<std::string> generated;
    whenWindowOpens([&](QWidget& window) {
        auto& batch = dynamic_cast<BatchDataWindow&>(window);
        batch.onBatchDataTypeChanged(0);
        set(window, "编辑框1", "700");
        set(window, "编辑框3", "4");
        clickButton(window, "生成");
        // Grid rows count from 1, and column 2 holds the generated value: 700 and 4 give 700 to
        // 703.
        ASSERT_EQ(batch.grid().rowCount(), 4);
        for (int r = 1; r <= 4; ++r) generated.push_back(batch.grid().cell(r, 2));
        // Answers are consumed in order by each export: the file, then the name "Series", which
        // the import later picks from the list.
        prompts.answerFile(workbook).answerInput("Series");
        clickButton(window, "导出");
        prompts.answerFile(database).answerInput("Series");
        clickButton(window, "导出");
    });
    trigger("工具(&T)/标签批量数据");
    ASSERT_EQ(generated, (std::vector<std::string>{"700", "701", "702", "703"}));
    for (const std::string& file : {workbook, database}) ASSERT_TRUE(std::filesystem::exists(file)) << file;

    for (const std::string& file : {workbook, database}) {
        SCOPED_TRACE(file);
        std::vector<std::string> listed;
        std::vector<std::string> imported;
        // Drops any answers the previous round left unused.
        prompts.clear();
        whenWindowOpens([&, file](QWidget& window) {
            auto& batch = dynamic_cast<BatchDataWindow&>(window);
            prompts.answerFile(file);
            if (file == database) prompts.answerInput("");  // no Access password
            // Registered before the import click, because that click opens the table list window.
            whenWindowOpens(chooseTable("Series", listed));
            clickButton(window, "导入");
            for (int r = 1; r <= batch.grid().rowCount(); ++r) imported.push_back(batch.grid().cell(r, 2));
        });
        trigger("工具(&T)/标签批量数据");
        // A count above zero means a registered handler never saw its window.
        EXPECT_EQ(windowsNotOpened(), 0u) << "the import window did not open";
        EXPECT_FALSE(listed.empty()) << "the import window listed no tables";
        EXPECT_EQ(imported, generated);
    }
}

}  // namespace
}  // namespace pelvanto
