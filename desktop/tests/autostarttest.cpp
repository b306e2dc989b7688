#include "desktop/autostart.h"

#include "desktop/deskwindow.h"
#include "desktop/trayicon.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The value of `key` in the entry `text`; nullopt when the key is absent.
std::optional<std::string> entryValue(const std::string& text, const std::string& key)
{
    const std::string start = "\n" + key + "=";
    const std::size_t at = ("\n" + text).find(start);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + start.size() - 1;
    return text.substr(from, text.find('\n', from) - from);
}

}  // namespace

TEST(Autostart, DirectoryFollowsXdgConfigHome)
{
    const struct {
        const char* name;
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {"XDG_CONFIG_HOME set", "/c/u", "/home/u", "/c/u/autostart"},
        {"XDG_CONFIG_HOME unset", std::nullopt, "/home/u", "/home/u/.config/autostart"},
        {"XDG_CONFIG_HOME relative is ignored", "conf", "/home/u", "/home/u/.config/autostart"},
        {"XDG_CONFIG_HOME empty is ignored", "", "/home/u", "/home/u/.config/autostart"},
        {"nowhere", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autostartDirectory(c.xdgConfigHome, c.home), c.expected) << c.name;
}

TEST(Autostart, ExecArgumentsAreQuotedAsDesktopEntriesWantThem)
{
    const struct {
        const char* argument;
        const char* expected;
    } cases[] = {
        {"/usr/bin/dallowen", "/usr/bin/dallowen"},
        {"/home/u/my vez/Dallowen", "\"/home/u/my vez/Dallowen\""},
        {"/home/u/a$b/Dallowen", "\"/home/u/a\\\\$b/Dallowen\""},
        {"/x/\"q\"/Dallowen", "\"/x/\\\\\"q\\\\\"/Dallowen\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
        {"/x/100%/Dallowen", "/x/100%%/Dallowen"},
        {"/x/中文/Dallowen", "/x/中文/Dallowen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopExecArgument(c.argument), c.expected) << c.argument;
}

// The installed starter when the program runs from <prefix>/lib/vez beside <prefix>/bin/dallowen; otherwise
// the running program itself.
TEST(Autostart, CommandIsTheInstalledStarterOrTheProgramItself)
{
    TemporaryProgramDirectory prefix;
    const std::string programDir = prefix.file("lib/vez");
    fs::create_directories(programDir);
    EXPECT_EQ(autostartCommand(programDir), programDir + "/Dallowen") << "no starter";
    fs::create_directories(prefix.file("bin"));
    std::ofstream(prefix.file("bin/dallowen")) << "#!/bin/sh\n";
    fs::permissions(prefix.file("bin/dallowen"), fs::perms::owner_all);
    EXPECT_EQ(autostartCommand(programDir), prefix.file("bin/dallowen"));
    EXPECT_EQ(autostartCommand(VEZ_BIN_DIR), std::string(VEZ_BIN_DIR) + "/Dallowen");
}

TEST(Autostart, WritesAValidEntryAndRemovesIt)
{
    TemporaryProgramDirectory config;
    const std::string directory = config.file("autostart");
    const std::string entry = directory + "/" + kAutostartEntryName;
    EXPECT_FALSE(isAutostartEnabled(directory));

    ASSERT_TRUE(setAutostart(directory, true, "/opt/my vez/Dallowen").ok());
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_TRUE(isAutostartEnabled(directory));
    const std::string text = readAll(entry);
    const std::string name = "Sundrift " + utf8FromGbk("桌面日历");
    EXPECT_EQ(text.substr(0, 16), "[Desktop Entry]\n");
    EXPECT_EQ(entryValue(text, "Type"), "Application");
    EXPECT_EQ(entryValue(text, "Name"), name);
    EXPECT_EQ(entryValue(text, "Name[zh_CN]"), name);
    EXPECT_EQ(entryValue(text, "Exec"), "\"/opt/my vez/Dallowen\"");
    EXPECT_EQ(entryValue(text, "Icon"), kAutostartIconName);
    EXPECT_EQ(entryValue(text, "X-GNOME-Autostart-enabled"), "true");
    // The session's own checker accepts it, when the machine has one.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        const std::string validate = "desktop-file-validate '" + entry + "'";
        EXPECT_EQ(std::system(validate.c_str()), 0) << text;
    }

    // Written again over itself; switched off by the session's settings, it counts as off.
    ASSERT_TRUE(setAutostart(directory, true, "/usr/bin/dallowen").ok());
    EXPECT_EQ(entryValue(readAll(entry), "Exec"), "/usr/bin/dallowen");
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        std::ofstream(entry) << "[Desktop Entry]\nType=Application\nExec=x\n" << off << "\n";
        EXPECT_FALSE(isAutostartEnabled(directory)) << off;
    }

    ASSERT_TRUE(setAutostart(directory, false, "").ok());
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(setAutostart(directory, false, "").ok()) << "removing what is not there";
    // A directory that cannot be made is reported.
    std::ofstream(config.file("file")) << "x";
    EXPECT_FALSE(setAutostart(config.file("file/autostart"), true, "/usr/bin/dallowen").ok());
}

// The tray menu's check item writes and removes the entry in the user's autostart directory and shows its
// state whenever the menu opens.
TEST(Autostart, TrayMenuCheckItemWritesAndRemovesTheEntry)
{
    WithTestApplication application;
    TemporaryProgramDirectory config;
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", config.path());
    const std::string entry = config.file("autostart") + "/" + kAutostartEntryName;
    registerResourceBundle(resourceBundlePath(VEZ_BIN_DIR));
    const SkinPainter skin(VEZ_BIN_DIR);
    TemporaryProgramDirectory program;
    std::ofstream(program.file("pic.gif"), std::ios::binary) << "GIF89a";
    RecordedMessages messages;
    DeskWindow window(program.path(), skin, true);
    ASSERT_NE(window.tray(), nullptr);
    QAction* item = window.tray()->autostartAction();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(fromQt(item->text()), "开机启动");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());

    item->trigger();
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(entryValue(readAll(entry), "Exec"), desktopExecArgument(program.path() + "/Dallowen"));

    item->trigger();
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(item->isChecked());

    // Made elsewhere (the session's settings), the entry shows as checked the next time the menu opens.
    ASSERT_TRUE(setAutostart(config.file("autostart"), true, "/usr/bin/dallowen").ok());
    emit window.tray()->menu()->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace vez
