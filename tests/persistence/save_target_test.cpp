// What a save may do to the file system around its file: only a regular file
// is ever replaced, through symbolic links the file they name, with its owner,
// group and other names kept, and only leftovers of killed saves are cleared.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/construction_file.hpp"
#include "persistence/file_io.hpp"
#include "persistence_support.hpp"
#include "shell/cli.hpp"
#include "shell/file_commands.hpp"

namespace zylen {
namespace {

using testing::entriesOf;
using testing::examplePath;
using testing::readBytes;
using testing::makeSocketFile;
using testing::ScratchDir;
using testing::TestApp;
using testing::writeBytes;

namespace fs = std::filesystem;

constexpr const char* kNotRegular = "普通のファイルではない（装置,パイプなど）ので保存できません。";

std::string figureText(const std::string& exampleName) { return constructionFileText(*testing::figureOf(exampleName)); }

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// ------------------------------------------------------------ special files

// Nothing is ever made, opened for writing or renamed onto in /dev, whatever
// the code under test decides: a real device is only looked at.
bool inDevices(const char* path) { return std::string_view(path).rfind("/dev/", 0) == 0; }
int refusedInDevices() {
    errno = EACCES;
    return -1;
}
int guardedCreate(const char* path, unsigned permissions) {
    return inDevices(path) ? refusedInDevices() : systemFileCalls().createNew(path, permissions);
}
int guardedOpen(const char* path) { return inDevices(path) ? refusedInDevices() : systemFileCalls().openForWriting(path); }
int guardedRename(const char* from, const char* to) {
    return inDevices(to) ? refusedInDevices() : systemFileCalls().rename(from, to);
}

FileSystemCalls keptOutOfDevices() {
    FileSystemCalls calls = systemFileCalls();
    calls.createNew = guardedCreate;
    calls.openForWriting = guardedOpen;
    calls.rename = guardedRename;
    return calls;
}

// A save onto a device, a FIFO or a socket, directly or through a link, is
// refused: replacing the node by a regular file would take it from whatever
// uses it (as root, /dev/full or /dev/null of the whole system).
TEST(SaveTarget, WhatIsNotARegularFileIsRefusedAndStaysAsItWas) {
    ScratchDir dir;
    const std::string fifo = dir.file("pipe.zyl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket = dir.file("socket.zyl");
    ASSERT_TRUE(makeSocketFile(socket));
    fs::create_symlink(fifo, dir.file("to-pipe.zyl"));
    fs::create_symlink("/dev/null", dir.file("to-null.zyl"));
    const struct {
        const char* name;
        std::string path;
        std::string node;  // what the path names
    } cases[] = {
        {"a FIFO", fifo, fifo},
        {"a link to a FIFO", dir.file("to-pipe.zyl"), fifo},
        {"a socket", socket, socket},
        {"a device", "/dev/null", "/dev/null"},
        {"a link to a device", dir.file("to-null.zyl"), "/dev/null"},
    };
    const std::string text = figureText("triangle-centres.zyl");
    const std::set<std::string> entries = entriesOf(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const struct stat node = statOf(c.node);
        const FileWrite written = writeFileDurably(c.path, text, keptOutOfDevices());
        EXPECT_FALSE(written.ok);
        EXPECT_FALSE(written.readOnly);
        EXPECT_EQ(written.reason, kNotRegular);
        const struct stat after = statOf(c.node);
        EXPECT_EQ(after.st_ino, node.st_ino);
        EXPECT_EQ(after.st_mode, node.st_mode);
        EXPECT_EQ(after.st_rdev, node.st_rdev);
        EXPECT_EQ(entriesOf(dir.path()), entries);
    }
    EXPECT_TRUE(fs::is_symlink(dir.file("to-pipe.zyl")));

    // The window's save says so after its headline.
    TestApp app;
    ASSERT_TRUE(loadPath(*app, examplePath("triangle-centres.zyl")));
    app.platform.messages.clear();
    app.platform.saveAnswers.push_back(dir.file("to-pipe.zyl"));
    EXPECT_FALSE(menuSave(*app));
    EXPECT_EQ(app.platform.messages, std::vector<std::string>{std::string("ファイルを保存できませんでした。") + kNotRegular});
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
}

TEST(SaveTarget, AnExportOntoALinkToAFifoIsRefusedAndTheFifoStays) {
    ScratchDir dir;
    const std::string fifo = dir.file("pipe.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.file("picture.svg");
    fs::create_symlink("pipe.svg", link);
    std::ostringstream out, err;
    const std::optional<int> status =
        runCommandLine({"--export", examplePath("triangle-centres.zyl"), link}, out, err);
    EXPECT_EQ(status, kExitFailed);
    EXPECT_EQ(err.str(), "zylen: " + link + ": " + kNotRegular + "\n");
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"pipe.svg", "picture.svg"}));
}

// ------------------------------------------------------------ symbolic links

// Through a link the file it names gets the new content and the link stays a
// link, wherever it points from (relative to the link's own folder, not to
// the working folder); a link to no file yet creates that file.
TEST(SaveTarget, ASaveThroughSymbolicLinksWritesTheFileTheyName) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // in links/, name and what it holds
        const char* target;                                      // in files/, what the save must write
        bool targetExists;
    } cases[] = {
        {"a relative link", {{"figure.zyl", "../files/figure.zyl"}}, "figure.zyl", true},
        {"an absolute link", {{"figure.zyl", "@files/figure.zyl"}}, "figure.zyl", true},
        {"a chain: absolute, then relative", {{"figure.zyl", "@links/middle.zyl"}, {"middle.zyl", "../files/end.zyl"}},
         "end.zyl", true},
        {"a chain: relative, then absolute",
         {{"figure.zyl", "middle.zyl"}, {"middle.zyl", "@files/end.zyl"}}, "end.zyl", true},
        {"a dangling link", {{"figure.zyl", "../files/new.zyl"}}, "new.zyl", false},
        {"a dangling link at the end of a chain",
         {{"figure.zyl", "middle.zyl"}, {"middle.zyl", "../files/new.zyl"}}, "new.zyl", false},
    };
    const std::string previous = figureText("triangle-centres.zyl");
    const std::string text = figureText("nine-point-circle.zyl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        fs::create_directory(dir.path() / "links");
        fs::create_directory(dir.path() / "files");
        const std::string root = dir.path().string() + "/";
        std::set<std::string> links;
        for (const auto& [name, to] : c.links) {
            const std::string held = to[0] == '@' ? root + (to + 1) : std::string(to);
            fs::create_symlink(held, dir.path() / "links" / name);
            links.insert(name);
        }
        const std::string target = dir.file(std::string("files/") + c.target);
        if (c.targetExists) writeBytes(target, previous);

        const FileWrite written = writeFileDurably(dir.file("links/figure.zyl"), text);
        ASSERT_TRUE(written.ok) << written.reason;
        EXPECT_FALSE(written.inPlace);
        EXPECT_EQ(readBytes(target), text);
        for (const auto& [name, to] : c.links) {
            const fs::path link = dir.path() / "links" / name;
            ASSERT_TRUE(fs::is_symlink(link)) << name;
            EXPECT_EQ(fs::read_symlink(link).string(), to[0] == '@' ? root + (to + 1) : std::string(to)) << name;
        }
        EXPECT_EQ(entriesOf(dir.path() / "links"), links);
        EXPECT_EQ(entriesOf(dir.path() / "files"), std::set<std::string>{c.target});
    }
}

TEST(SaveTarget, ALoopOfLinksIsRefusedAndStays) {
    ScratchDir dir;
    fs::create_symlink("b.zyl", dir.file("a.zyl"));
    fs::create_symlink("a.zyl", dir.file("b.zyl"));
    const FileWrite written = writeFileDurably(dir.file("a.zyl"), "content");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, "保存先のリンクをたどれません。");
    EXPECT_TRUE(fs::is_symlink(dir.file("a.zyl")));
    EXPECT_TRUE(fs::is_symlink(dir.file("b.zyl")));
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"a.zyl", "b.zyl"}));
}

// ------------------------------------------------------------ owners and other names

int chownRefused(int, unsigned, unsigned) {
    errno = EPERM;
    return -1;
}

// Someone else's file, here saved by root: the new file is still theirs. A
// process that may not give a new file to them (any user saving a file of
// another one that it may write) writes the file in place instead.
TEST(SaveTarget, SomeoneElsesFileKeepsItsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const struct {
        const char* name;
        int (*changeOwner)(int, unsigned, unsigned);
        bool inPlace;
    } cases[] = {
        {"the owner given to the new file", systemFileCalls().changeOwner, false},
        {"a process that may not give it", chownRefused, true},
    };
    const std::string text = figureText("nine-point-circle.zyl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("figure.zyl");
        writeBytes(path, figureText("triangle-centres.zyl"));
        ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        const ino_t before = statOf(path).st_ino;
        FileSystemCalls calls = systemFileCalls();
        calls.changeOwner = c.changeOwner;

        const FileWrite written = writeFileDurably(path, text, calls);
        ASSERT_TRUE(written.ok) << written.reason;
        EXPECT_EQ(written.inPlace, c.inPlace);
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_ino == before, c.inPlace);
        EXPECT_EQ(after.st_uid, 4242u);
        EXPECT_EQ(after.st_gid, 4343u);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(readBytes(path), text);
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"figure.zyl"});
    }
}

// A file with a second name (a hard link) is written in place: both names
// keep naming one file, with the new content.
TEST(SaveTarget, AFileWithAnotherNameKeepsItAndBothShowTheNewContent) {
    ScratchDir dir;
    const std::string path = dir.file("figure.zyl");
    writeBytes(path, figureText("triangle-centres.zyl"));
    fs::create_hard_link(path, dir.file("other name.zyl"));

    const std::string text = figureText("nine-point-circle.zyl");
    const FileWrite written = writeFileDurably(path, text);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_TRUE(written.inPlace);
    EXPECT_EQ(readBytes(path), text);
    EXPECT_EQ(readBytes(dir.file("other name.zyl")), text);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"figure.zyl", "other name.zyl"}));
}

// ------------------------------------------------------------ leftovers of killed saves

long writeThenDie(int fd, const char* data, std::size_t size) {
    systemFileCalls().write(fd, data, size / 2);
    ::raise(SIGKILL);
    return -1;
}

void setAge(const std::string& path, std::time_t seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> leftoversIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : entriesOf(folder))
        if (name.rfind(".zylen-", 0) == 0 && name.size() == 22 && name.ends_with(".saving")) names.push_back(name);
    return names;
}

// A save killed with -9 leaves its temporary file; the next save in that
// folder removes it once it is old enough to belong to no running save, and
// touches nothing else, however alike its name.
TEST(KilledSaveDeathTest, ItsLeftoverIsRemovedByALaterSaveThere) {
    ScratchDir dir;
    const std::string path = dir.file("figure.zyl");
    const std::string previous = figureText("triangle-centres.zyl");
    writeBytes(path, previous);
    const std::string text = figureText("nine-point-circle.zyl");
    EXPECT_EXIT(
        {
            FileSystemCalls calls = systemFileCalls();
            calls.write = writeThenDie;
            writeFileDurably(path, text, calls);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(readBytes(path), previous);
    const std::vector<std::string> killed = leftoversIn(dir.path());
    ASSERT_EQ(killed.size(), 1u);

    // Alike, but not ours: every one old.
    const std::vector<std::string> others = {
        ".zylen-abcdefg.saving",   ".zylen-abcdefghi.saving", ".zylen-ABCDEFGH.saving", ".zylen-abcd_fgh.saving",
        "zylen-abcdefgh.saving",   ".zylen-abcdefgh.saving~", ".zylen-abcdefgh.save",   "notes.txt"};
    for (const std::string& name : others) writeBytes(dir.file(name), "the user's");
    fs::create_directory(dir.file(".zylen-folder00.saving"));
    fs::create_symlink("notes.txt", dir.file(".zylen-linktoit.saving"));
    for (const std::string& name : others) setAge(dir.file(name), 3600);
    setAge(dir.file(".zylen-folder00.saving"), 3600);
    setAge(dir.file(".zylen-linktoit.saving"), 3600);

    // While it may still be a save in progress, it stays.
    ASSERT_TRUE(writeFileDurably(path, text).ok);
    EXPECT_TRUE(fs::exists(dir.file(killed[0])));

    setAge(dir.file(killed[0]), 3600);
    ASSERT_TRUE(writeFileDurably(path, text).ok);
    EXPECT_FALSE(fs::exists(dir.file(killed[0])));
    EXPECT_EQ(readBytes(path), text);
    for (const std::string& name : others) EXPECT_EQ(readBytes(dir.file(name)), "the user's") << name;
    EXPECT_TRUE(fs::is_directory(dir.file(".zylen-folder00.saving")));
    EXPECT_TRUE(fs::is_symlink(dir.file(".zylen-linktoit.saving")));
    EXPECT_EQ(entriesOf(dir.path()).size(), others.size() + 3);
}

}  // namespace
}  // namespace zylen
