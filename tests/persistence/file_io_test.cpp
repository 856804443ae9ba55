// Reading and writing construction files under faults: special files, long
// names, every file-system call of a save failing, the file-size limit, a
// folder that refuses new files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
using testing::figureOf;
using testing::readBytes;
using testing::makeSocketFile;
using testing::ScratchDir;
using testing::TestApp;
using testing::writeBytes;

namespace fs = std::filesystem;

// The reason appended after the read-failure headline for any file that is neither regular nor a
// folder.
constexpr const char* kNotRegular = "普通のファイルではない（装置,パイプなど）ので読み込めません。";

// ------------------------------------------------------------ special files

// Opening a FIFO for reading blocks until a writer comes: a hang here ends
// in the test's time limit.
TEST(FileReading, SpecialFilesAreRefusedWithoutBlockingAndTheFigureStays) {
    ScratchDir dir;
    const std::string fifo = dir.file("pipe.zyl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Named by the process id so that runs at the same time don't share one socket path.
    const std::string socket = "/tmp/zylen-file-io-" + std::to_string(::getpid()) + ".sock";
    ASSERT_TRUE(makeSocketFile(socket));
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"a FIFO without a writer", fifo, kNotRegular},
        {"an endless device", "/dev/zero", kNotRegular},
        {"an empty device", "/dev/null", kNotRegular},
        {"a socket", socket, kNotRegular},
        {"a folder", dir.path().string(), "フォルダは読み込めません。"},
    };
    // A real example is loaded first, so the failed load can be seen to leave both the figure and
    // the current file name as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        const std::string example = examplePath("triangle-centres.zyl");
        ASSERT_TRUE(loadPath(*app, example));
        const std::string figure = constructionFileText(app->doc);
        app.platform.messages.clear();

        EXPECT_FALSE(loadPath(*app, c.path));
        // Exactly one message: the headline followed by the case's reason.
        ASSERT_EQ(app.platform.messages.size(), 1u);
        EXPECT_EQ(app.platform.messages[0], std::string("ファイルを読み込めませんでした。") + c.reason);
        EXPECT_EQ(constructionFileText(app->doc), figure);
        EXPECT_EQ(app->currentFile, example);
    }
    ::unlink(socket.c_str());
}

// ------------------------------------------------------------ names

TEST(FileWriting, NamesUpToTheFileSystemsLimitAreSavedAndLoaded) {
    // 251 + 4 = 255 bytes and 244 + 4 = 248; "図" takes 3 bytes in UTF-8, so 83 of them with ".zyl"
    // make 253.
    const struct {
        const char* name;
        std::string fileName;
    } cases[] = {
        {"255 bytes", std::string(251, 'a') + ".zyl"},
        {"248 bytes", std::string(244, 'b') + ".zyl"},
        {"83 Japanese characters, 253 bytes", [] {
             std::string name;
             for (int i = 0; i < 83; ++i) name += "図";
             return name + ".zyl";
         }()},
    };
    const auto figure = figureOf("euler-line.zyl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file(c.fileName);
        const FileOutcome saved = saveConstructionFile(*figure, path);
        ASSERT_TRUE(saved.ok) << saved.reason;
        auto loaded = std::make_unique<Construction>();
        ASSERT_TRUE(loadConstructionFile(path, *loaded).ok);
        EXPECT_EQ(constructionFileText(*loaded), constructionFileText(*figure));
        // Exactly one entry is left in the folder, so no extra file remains beside the saved one.
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{c.fileName});
    }
}

// Blanks belong to a name: "fig.zyl " is another file than "fig.zyl", for the
// window's dialogs and for the command line alike.
TEST(FileNames, AreUsedExactlyAsGiven) {
    ScratchDir dir;
    const std::string plain = dir.file("fig.zyl");
    const std::string triangle = constructionFileText(*figureOf("triangle-centres.zyl"));
    writeBytes(plain, triangle);
    const auto nine = figureOf("nine-point-circle.zyl");
    const std::string spacedNames[] = {dir.file("fig.zyl "), dir.file("fig.zyl   ")};
    for (const std::string& spaced : spacedNames) {
        SCOPED_TRACE("'" + spaced + "'");
        TestApp app;
        // A name with trailing blanks is looked up as it stands, so the plain file beside it is
        // not found.
        EXPECT_FALSE(loadPath(*app, spaced));
        EXPECT_EQ(app.platform.messages, std::vector<std::string>{"ファイルを読み込めませんでした。ファイルが見つかりません。"});
        std::ostringstream out, err;
        // The command line fails with its own exit code, writing the path and the same message to
        // the error stream.
        EXPECT_EQ(runCommandLine({"--dump", spaced}, out, err), kExitFailed);
        EXPECT_EQ(err.str(), "zylen: " + spaced + ": ファイルを読み込めませんでした。ファイルが見つかりません。\n");

        // Saved under the name given, beside the other file, and loaded from it again.
        app->doc = *nine;
        app.platform.saveAnswers.push_back(spaced);
        ASSERT_TRUE(menuSave(*app));
        EXPECT_EQ(app->currentFile, spaced);
        EXPECT_EQ(readBytes(spaced), constructionFileText(app->doc));
        // Saving under the spaced name leaves the plain file's bytes untouched.
        EXPECT_EQ(readBytes(plain), triangle);
        app.platform.openAnswers.push_back(spaced);
        ASSERT_TRUE(menuLoad(*app));
        EXPECT_EQ(app->currentFile, spaced);
        EXPECT_EQ(app->doc.count(kCircle), nine->count(kCircle));
        EXPECT_EQ(runCommandLine({"--dump", spaced}, out, err), kExitOk);
        EXPECT_EQ(out.str().rfind("FileName : " + spaced + "\r\n", 0), 0u);
        // Removed so that the next name also starts out missing.
        fs::remove(spaced);
    }
}

// ------------------------------------------------------------ injected faults

std::string_view fileName(const char* path) { return std::string_view(path).substr(std::string_view(path).rfind('/') + 1); }

// Every temporary name whose first random letter is in a..m is already taken
// by a leftover of an earlier, killed save.
int createBesideLeftovers(const char* path, unsigned permissions) {
    // name[7] is the first character after the ".zylen-" prefix; the leftover is written only
    // once, before the real create, so that create finds the name taken and the save has to try
    // another name.
    const std::string_view name = fileName(path);
    if (name.rfind(".zylen-", 0) == 0 && name.size() > 7 && name[7] >= 'a' && name[7] <= 'm' && !fs::exists(path))
        writeBytes(path, "leftover");
    return systemFileCalls().createNew(path, permissions);
}
// The failing fakes set errno to the error named in their case and return -1 without touching the
// file system.
int createFails(const char*, unsigned) {
    errno = ENOSPC;
    return -1;
}
int createRefused(const char*, unsigned) {
    errno = EACCES;
    return -1;
}
// Writes only one byte per call, so the save must keep writing until the whole text is out.
long writeOneByte(int fd, const char* data, std::size_t) { return systemFileCalls().write(fd, data, 1); }
long writeFails(int, const char*, std::size_t) {
    errno = ENOSPC;
    return -1;
}
long writeTooLarge(int, const char*, std::size_t) {
    errno = EFBIG;
    return -1;
}
int flushFails(int) {
    errno = EIO;
    return -1;
}
// The descriptor is really closed before the failure is reported, so none is left open.
int closeFails(int fd) {
    systemFileCalls().close(fd);
    errno = EIO;
    return -1;
}
int renameFails(const char*, const char*) {
    errno = EXDEV;
    return -1;
}
int renameRefused(const char*, const char*) {
    errno = EPERM;
    return -1;
}
int folderFlushFails(const char*) {
    errno = EIO;
    return -1;
}

// One fault for a save: how to install it, the expected outcome and reason, and which content the
// target file must then hold.
struct InjectedFault {
    const char* name;
    void (*inject)(FileSystemCalls&);
    bool saved;
    bool newContent;     // the file holds the new figure (else the previous one)
    const char* reason;  // after the headline
};

// Lets googletest print a parameter by its name.
void PrintTo(const InjectedFault& fault, std::ostream* os) { *os << fault.name; }

class SaveUnderFault : public ::testing::TestWithParam<InjectedFault> {};

// The previous file stays whole unless the new one is complete, nothing is
// left beside it, and the caller is told.
TEST_P(SaveUnderFault, LeavesAWholeFileAndNothingBeside) {
    // The target already holds another figure, so a failed save can be seen to leave it whole.
    const InjectedFault& fault = GetParam();
    ScratchDir dir;
    const std::string path = dir.file("figure.zyl");
    const std::string previous = constructionFileText(*figureOf("triangle-centres.zyl"));
    writeBytes(path, previous);
    const auto figure = figureOf("nine-point-circle.zyl");
    FileSystemCalls calls = systemFileCalls();
    fault.inject(calls);

    const FileOutcome outcome = saveConstructionFile(*figure, path, calls);
    EXPECT_EQ(outcome.ok, fault.saved);
    EXPECT_EQ(outcome.reason, fault.reason);
    EXPECT_EQ(readBytes(path), fault.newContent ? constructionFileText(*figure) : previous);
    // Any other entry must be a leftover planted by the fake create, still unchanged, so the
    // save's own temporary file is gone.
    for (const std::string& name : entriesOf(dir.path()))
        if (name != "figure.zyl") {
            EXPECT_EQ(readBytes(dir.file(name)), "leftover") << name;
        }
}

INSTANTIATE_TEST_SUITE_P(
    FileWriting, SaveUnderFault,
    ::testing::Values(
        InjectedFault{"temporary names taken by leftovers", [](FileSystemCalls& c) { c.createNew = createBesideLeftovers; },
                      true, true, ""},
        InjectedFault{"short writes", [](FileSystemCalls& c) { c.write = writeOneByte; }, true, true, ""},
        InjectedFault{"creating the temporary file", [](FileSystemCalls& c) { c.createNew = createFails; }, false,
                      false, "保存先に書き込めません。"},
        InjectedFault{"writing (disk full)", [](FileSystemCalls& c) { c.write = writeFails; }, false, false,
                      "書き込みに失敗しました。"},
        InjectedFault{"writing (file-size limit)", [](FileSystemCalls& c) { c.write = writeTooLarge; }, false, false,
                      "書き込みに失敗しました。"},
        InjectedFault{"flushing the file", [](FileSystemCalls& c) { c.flush = flushFails; }, false, false,
                      "書き込みに失敗しました。"},
        InjectedFault{"closing the file", [](FileSystemCalls& c) { c.close = closeFails; }, false, false,
                      "書き込みに失敗しました。"},
        InjectedFault{"renaming", [](FileSystemCalls& c) { c.rename = renameFails; }, false, false,
                      "ファイルを置き換えられません。"},
        // Once renamed the new content is in place and whole; only its lasting is in doubt.
        InjectedFault{"flushing the folder", [](FileSystemCalls& c) { c.flushFolder = folderFlushFails; }, false,
                      true, "新しい内容に置き換えましたが,フォルダへの記録を確定できません。もう一度保存してください。"}),
    [](const ::testing::TestParamInfo<InjectedFault>& info) {
        // Turns the case name into a test name by replacing each character that isn't a letter or
        // digit: "short writes" becomes "short_writes".
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// ------------------------------------------------------------ a folder that refuses new files

TEST(FileWriting, AFolderRefusingNewFilesHasAWritableTargetWrittenInPlace) {
    // Refusing a new file (EACCES) or the replacement (EPERM) makes the write go in place, into
    // the existing file.
    const struct {
        const char* name;
        void (*inject)(FileSystemCalls&);
        std::string previous;
    } cases[] = {
        {"no new file, longer content", [](FileSystemCalls& c) { c.createNew = createRefused; }, "short"},
        {"no new file, shorter content", [](FileSystemCalls& c) { c.createNew = createRefused; },
         std::string(100000, 'x')},
        {"no replacing (sticky folder)", [](FileSystemCalls& c) { c.rename = renameRefused; }, "short"},
    };
    const auto figure = figureOf("nine-point-circle.zyl");
    const std::string text = constructionFileText(*figure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("figure.zyl");
        // The 100000-byte previous content checks that a shorter new text leaves no old tail
        // behind.
        writeBytes(path, c.previous);
        // Unusual permissions, so that a write that replaced the file instead of writing into it
        // would show up as a change.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        const fs::perms permissions = fs::status(path).permissions();
        FileSystemCalls calls = systemFileCalls();
        c.inject(calls);

        const FileWrite written = writeFileDurably(path, text, calls);
        ASSERT_TRUE(written.ok) << written.reason;
        EXPECT_TRUE(written.inPlace);
        EXPECT_EQ(readBytes(path), text);
        EXPECT_EQ(fs::status(path).permissions(), permissions);
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"figure.zyl"});
    }
}

// The calls a save made, in order, by name.
std::vector<std::string>& callLog() {
    // Shared by the logging fakes and cleared before each case.
    static std::vector<std::string> log;
    return log;
}
int reserveLogged(int fd, long long offset, long long length) {
    callLog().push_back("reserve");
    return systemFileCalls().reserve(fd, offset, length);
}
int reserveFails(int, long long, long long) {
    callLog().push_back("reserve");
    errno = ENOSPC;
    return -1;
}
long writeLogged(int fd, const char* data, std::size_t size) {
    callLog().push_back("write");
    return systemFileCalls().write(fd, data, size);
}

// Written in place, a longer content first reserves its space: a full disk
// then fails the save before any old byte is written over.
TEST(FileWriting, InPlaceReservesTheSpaceBeforeTouchingAnOldByte) {
    // Refusing the create forces an in-place write; the reserve must be the first logged call, and
    // when it fails no write may follow.
    const struct {
        const char* name;
        int (*reserve)(int, long long, long long);
        bool saved;
        const char* reason;
    } cases[] = {
        {"space reserved", reserveLogged, true, ""},
        {"disk full", reserveFails, false, "書き込みに失敗しました。"},
    };
    const std::string text = constructionFileText(*figureOf("nine-point-circle.zyl"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("figure.zyl");
        writeBytes(path, "previous");
        FileSystemCalls calls = systemFileCalls();
        calls.createNew = createRefused;
        calls.reserve = c.reserve;
        calls.write = writeLogged;
        callLog().clear();

        const FileWrite written = writeFileDurably(path, text, calls);
        EXPECT_EQ(written.ok, c.saved);
        EXPECT_EQ(written.reason, c.reason);
        ASSERT_FALSE(callLog().empty());
        EXPECT_EQ(callLog().front(), "reserve");
        if (c.saved) {
            EXPECT_EQ(readBytes(path), text);
        } else {
            EXPECT_EQ(callLog(), std::vector<std::string>{"reserve"});
            EXPECT_EQ(readBytes(path), "previous");
        }
    }
}

TEST(FileWriting, InPlaceIsOnlyForAnExistingFileAndOwnsUpToDamage) {
    ScratchDir dir;
    FileSystemCalls refusing = systemFileCalls();
    refusing.createNew = createRefused;
    // Without an existing file there is nothing to write into, so the refused create fails the
    // save and no file appears.
    const FileWrite fresh = writeFileDurably(dir.file("new.zyl"), "content", refusing);
    EXPECT_FALSE(fresh.ok);
    EXPECT_EQ(fresh.reason, "保存先に書き込めません。");
    EXPECT_FALSE(fs::exists(dir.file("new.zyl")));

    const std::string path = dir.file("figure.zyl");
    writeBytes(path, "previous");
    refusing.write = writeFails;
    // A write failing in place may already have changed the old bytes, so the reason adds a
    // warning that the original file may be damaged.
    const FileWrite failed = writeFileDurably(path, "new content", refusing);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.reason, "書き込みに失敗しました。元のファイルは壊れているおそれがあります。");
}

// The real thing, where the permissions are enforced (not for root).
TEST(FileWriting, AReadOnlyFolderKeepsItsWritableFileSavable) {
    // Root bypasses folder permissions, so the refusal could not be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    ScratchDir dir;
    const std::string path = dir.file("figure.zyl");
    writeBytes(path, "previous");
    // Read and search only: no entry can be created in the folder, while the existing file stays
    // writable.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const FileWrite written = writeFileDurably(path, "new content");
    // Restored before any assert, so an early return still leaves the folder removable.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_TRUE(written.inPlace);
    EXPECT_EQ(readBytes(path), "new content");
}

// ------------------------------------------------------------ the file-size limit

// In a child process, which sets the limit for itself alone: 0 when the save
// failed with the usual message and left the figure and the folder as they were.
int saveBeyondTheFileSizeLimit(const ScratchDir& dir) {
    // The return codes 3 to 8 each tell which step failed; 0 means all held.
    letOversizedWritesFail();
    TestApp app;
    if (!loadPath(*app, examplePath("nine-point-circle.zyl"))) return 3;
    const std::string figure = constructionFileText(app->doc);
    // Soft and hard limits of 256 bytes; the saved text must be longer than that for the save to
    // fail.
    const rlimit limit{256, 256};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    app.platform.messages.clear();
    app.platform.saveAnswers.push_back(dir.file("big.zyl"));
    if (menuSave(*app)) return 5;
    if (app.platform.messages != std::vector<std::string>{"ファイルを保存できませんでした。書き込みに失敗しました。"}) return 6;
    if (constructionFileText(app->doc) != figure) return 7;
    // An empty folder shows the temporary file was removed and no target was made.
    return entriesOf(dir.path()).empty() ? 0 : 8;
}

// Without SIGXFSZ ignored the write past `ulimit -f` kills the process and
// the figure with it; ignored, the save fails like any write.
TEST(FileSizeLimitDeathTest, ASaveBeyondTheLimitGivesTheMessageAndTheFigureStays) {
    ScratchDir dir;
    // The death test runs this in a child, so the limit never reaches the test process; std::_Exit
    // makes the returned code the exit status.
    EXPECT_EXIT(std::_Exit(saveBeyondTheFileSizeLimit(dir)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zylen
