// A settings file that is no regular file (a FIFO, a link to a device, a
// folder): the designer starts on its default settings without waiting,
// says so once, and leaves the file as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "journey_fixture.h"

namespace pelvanto {
namespace {

using RefusedSettingsJourney = test::Journey;

TEST_F(RefusedSettingsJourney, ASettingsFileThatIsNoRegularFileIsSaidOnceAndLeftAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& ini)> make;
        fs::file_type kind;  // what stands there afterwards, unfollowed
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a link to /dev/zero", [](const std::string& ini) { fs::create_symlink("/dev/zero", ini); },
         fs::file_type::symlink},
        {"a folder", [](const std::string& ini) { fs::create_directory(ini); }, fs::file_type::directory},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ini = settingsFilePath();
        std::error_code ec;
        fs::remove_all(ini, ec);
        c.make(ini);
        prompts.clear();
        // The start cannot store that the new-label wizard is off: it opens,
        // and nobody answers it.
        if (first)
            start({}, true);
        else
            restart({}, true);
        first = false;
        const std::string said = "设置文件 " + ini + " 不是普通文件：程序以默认设置运行，不改动该文件。";
        int times = 0;
        for (const std::string& message : prompts.messages()) times += message == said;
        EXPECT_EQ(times, 1) << ::testing::PrintToString(prompts.messages());
        // The settings window shows the defaults without reading the file.
        trigger("工具(&T)/系统设置");
        EXPECT_EQ(fs::symlink_status(ini).type(), c.kind);
    }
}

}  // namespace
}  // namespace pelvanto
