#include "shell/settingsfile.h"

#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "support/as_another_user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace zemlo;
using namespace zemlo::shell;
using model::ProgramState;
namespace fs = std::filesystem;

namespace {

// The light colour set of a display with more than 256 colours.
ProgramState lightDefaults()
{
    ProgramState s;
    s.colours.geometry = 8454016;
    s.colours.material = 8454143;
    s.colours.loading = 16777215;
    s.colours.miscellanea = 16777088;
    s.colours.diagrams = 16777088;
    return s;
}

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "zemlo-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

TEST(SettingsFile, LineOfTheDefaultsAndOfUsUnits)
{
    ProgramState s = lightDefaults();
    EXPECT_EQ(settingsLine(s), " 1  8454016  8454143  16777215  16777088  16777088  0  0 \r\n");
    s.units.lengthFactor = static_cast<float>(1.0 / 25.4);
    s.uiState.toolTipMode = 1;
    EXPECT_EQ(settingsLine(s), " 0  8454016  8454143  16777215  16777088  16777088  1  0 \r\n");
}

TEST(SettingsFile, ReadingItems)
{
    struct Case {
        const char *what;
        const char *text;
        float lengthFactor;
        std::int32_t geometry, diagrams;
        std::int16_t toolTip;
    };
    // Defaults before reading: geometry 8454016, diagrams 16777088, tool tips shown.
    const Case cases[] = {
        {"all eight", " 0  65280  65535  16777215  16776960  255  1  0 \r\n", 0.0f, 65280, 255, 1},
        {"commas and line breaks", "1,65280\r\n65535,1,2,3,1,0", 1.0f, 65280, 3, 1},
        {"first item 0.5", " .5  1  2  3  4  5  0  0 ", 0.5f, 1, 5, 0},
        {"first item 2", " 2  1  2  3  4  5  0  0 ", 2.0f, 1, 5, 0},
        {"without the last item", " 0  65280  65535  16777215  16776960  255  1 \r\n", 1.0f, 65280, 255, 1},
        {"a text among the colours", " 0  65280  blue  1  2  3  1  0 ", 1.0f, 65280, 16777088, 0},
        {"tool-tip item 2", " 0  65280  65535  1  2  3  2  0 ", 0.0f, 65280, 3, 0},
        {"colour above the range", " 0  16777216  65535  1  2  3  1  0 ", 0.0f, 8454016, 3, 1},
        {"negative colour", " 0  65280  65535  1  2 -1  1  0 ", 0.0f, 65280, 16777088, 1},
        {"empty file", "", 1.0f, 8454016, 16777088, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState s = lightDefaults();
        s.units.lengthFactor = 0.25f;
        readSettingsText(c.text, s);
        EXPECT_EQ(s.units.lengthFactor, c.lengthFactor);
        EXPECT_EQ(s.colours.geometry, c.geometry);
        EXPECT_EQ(s.colours.diagrams, c.diagrams);
        EXPECT_EQ(s.uiState.toolTipMode, c.toolTip);
    }
}

// The file lives in the start-up folder, not in the process's current folder.
TEST_F(SettingsFiles, SavedAndReadInTheStartupFolder)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ProgramState s = lightDefaults();
    s.dataPaths.workFolder = dir.string() + "/";
    s.units.lengthFactor = static_cast<float>(1.0 / 25.4);
    s.colours.material = 65535;
    ASSERT_TRUE(writeSettings(s));
    EXPECT_TRUE(fs::exists(dir / "Zemlor.cfg"));
    EXPECT_EQ(settingsFilePath(s.dataPaths), dir.string() + "/Zemlor.cfg");

    ProgramState next = lightDefaults();
    next.dataPaths.workFolder = dir.string(); // without the separator
    readSettings(next);
    EXPECT_EQ(next.units.lengthFactor, 0.0f); // the next start comes up in US units
    EXPECT_EQ(next.colours.material, 65535);
    EXPECT_TRUE(host.messages.empty());

    // No file: SI, nothing else changed, no message.
    fs::remove(dir / "Zemlor.cfg");
    next.units.lengthFactor = 0.0f;
    next.colours.material = 42;
    readSettings(next);
    EXPECT_EQ(next.units.lengthFactor, 1.0f);
    EXPECT_EQ(next.colours.material, 42);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsFiles, AFailedSaveIsReported)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ProgramState s = lightDefaults();
    s.dataPaths.workFolder = (dir / "missing" / "").string();
    EXPECT_FALSE(writeSettings(s));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, " Save Settings");
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Warning);
    // The file named once, then the reason alone.
    EXPECT_EQ(host.messages[0].text,
              "The settings could not be saved to " + settingsFilePath(s.dataPaths) + ":\nPath not found");
}

// A named pipe under the settings file's name does not hold the start: it
// is refused at once, named, and the defaults go on.
TEST_F(SettingsFiles, APipeForTheFileIsRefusedWithoutWaiting)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ASSERT_EQ(::mkfifo((dir / "Zemlor.cfg").c_str(), 0600), 0);
    ProgramState s = lightDefaults();
    s.dataPaths.workFolder = dir.string() + "/";
    s.units.lengthFactor = 0.0f;
    auto read = std::async(std::launch::async, [&] { readSettings(s); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int unblock = ::open((dir / "Zemlor.cfg").c_str(), O_WRONLY | O_NONBLOCK);
        read.wait();
        ::close(unblock);
        FAIL() << "the start waited on a pipe named Zemlor.cfg";
    }
    EXPECT_EQ(s.units.lengthFactor, 1.0f);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The settings could not be read; the defaults are used.\n"
                                     "Not a file that can be read (a named pipe)\n" +
                                         (dir / "Zemlor.cfg").string());
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Warning);

    // Save Settings then leaves the pipe as it is and says why.
    EXPECT_FALSE(writeSettings(s));
    ASSERT_EQ(host.messages.size(), 2u);
    const std::string path = (dir / "Zemlor.cfg").string();
    EXPECT_EQ(host.messages[1].text,
              "The settings could not be saved to " + path + ":\nNot a file that can be written (a named pipe)");
    EXPECT_EQ(host.messages[1].title, " Save Settings");
    EXPECT_TRUE(fs::is_fifo(dir / "Zemlor.cfg"));
}

// The settings file's first bytes follow the rule of every file: a UTF-8
// byte-order mark is named with the file at the start and the defaults go
// on (read as the code page it would make the first number a text); LF line
// ends read as CR LF.
TEST_F(SettingsFiles, FirstBytesAndLineEndsFollowTheRuleOfEveryFile)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const fs::path file = dir / "Zemlor.cfg";
    ProgramState s = lightDefaults();
    s.dataPaths.workFolder = dir.string() + "/";

    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF 0  65280  65535  1  2  3  1  0 \r\n";
    s.units.lengthFactor = 0.25f;
    readSettings(s);
    EXPECT_EQ(s.units.lengthFactor, 1.0f);
    EXPECT_NE(s.colours.geometry, 65280);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The settings could not be read; the defaults are used.\n"
                                     "The file starts with a UTF-8 byte-order mark; a settings file starts with its "
                                     "first item\n" + file.string());

    host.messages.clear();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << " 0 \n 65280 \n 65535 \n 1 \n 2 \n 3 \n 1 \n 0 \n";
    readSettings(s);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s.units.lengthFactor, 0.0f);
    EXPECT_EQ(s.colours.geometry, 65280);
    EXPECT_EQ(s.colours.diagrams, 3);
}

// A settings file that is there but that the user may not read is named with
// the cause at the start, and the defaults go on. Root reads every file, so
// as root the start is made as another user (in a child process).
TEST_F(SettingsFiles, ASettingsFileThatMayNotBeReadIsNamed)
{
    const fs::path file = dir / "Zemlor.cfg";
    std::ofstream(file) << " 0  1  2  3  4  5  1  0 \r\n";
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    }
    // What the start shows: the message's text, or "(none)"; the length
    // factor after it ("SI" or "US").
    const auto start = [this] {
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ProgramState s = lightDefaults();
        s.dataPaths.workFolder = dir.string() + "/";
        s.units.lengthFactor = 0.0f;
        readSettings(s);
        std::string shown = host.messages.empty() ? std::string("(none)") : host.messages[0].text;
        return shown + "|" + (s.units.lengthFactor == 1.0f ? "SI" : "US");
    };
    std::string shown;
    if (!root) {
        shown = start();
    } else {
        const std::optional<std::string> asNobody = zemlo::test::asNobody(start);
        ASSERT_TRUE(asNobody) << "the start as another user failed";
        shown = *asNobody;
    }
    EXPECT_EQ(shown, "The settings could not be read; the defaults are used.\nPermission denied\n" + file.string() +
                         "|SI");
}
