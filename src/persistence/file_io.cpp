#include "persistence/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>

namespace zylen {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWriteFailed = "書き込みに失敗しました。";

// ---------------------------------------------------------------- the real calls

int systemCreateNew(const char* path, unsigned permissions) {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(permissions));
}

int systemOpenForWriting(const char* path) {
    // Non-blocking: a FIFO put in the file's place meanwhile must not hang the save.
    return ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

long systemWrite(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

int systemFlush(int fd) { return ::fsync(fd); }

int systemClose(int fd) { return ::close(fd); }

int systemRename(const char* from, const char* to) { return ::rename(from, to); }

int systemFlushFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading cannot be flushed either;
    // the file itself is flushed already.
    if (fd < 0) return 0;
    int result = ::fsync(fd);
    // Some file systems do not flush folders at all: nothing more can be done there.
    if (result != 0 && (errno == EINVAL || errno == ENOTSUP || errno == EROFS)) result = 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
}

constexpr FileSystemCalls kSystemCalls{systemCreateNew, systemOpenForWriting, systemWrite, systemFlush,
                                       systemClose,     systemRename,         systemFlushFolder};

// ---------------------------------------------------------------- reading

FileRead refused(std::string reason) {
    FileRead read;
    read.reason = std::move(reason);
    return read;
}

const char* notRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? "フォルダは読み込めません。" : "普通のファイルではない（装置,パイプなど）ので読み込めません。";
}

// ---------------------------------------------------------------- writing

FileWrite writeFailure(std::string reason) {
    FileWrite result;
    result.reason = std::move(reason);
    return result;
}

bool writeAll(const FileSystemCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writable(const std::string& target, mode_t mode) {
    // The permission bits first: a file nobody may write is read-only even for root.
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(target.c_str(), W_OK) == 0;
}

// A short name (the target's own name may already use all 255 bytes a folder
// entry allows), created exclusively so that no other save, and no leftover
// of a killed one, is ever written over.
struct Temporary {
    int fd = -1;
    std::string path;
};

Temporary createTemporary(const FileSystemCalls& calls, const std::string& folder, unsigned permissions) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    Temporary t;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".zylen-";
        for (int i = 0; i < 8; ++i) name += kLetters[letter(pick)];
        name += ".saving";
        t.path = (fs::path(folder) / name).string();
        t.fd = calls.createNew(t.path.c_str(), permissions);
        if (t.fd >= 0 || errno != EEXIST) return t;
    }
    return t;
}

// Closes `fd` and removes the temporary file, keeping the errno of the failure.
void discard(const FileSystemCalls& calls, int fd, const std::string& temporary) {
    const int saved = errno;
    if (fd >= 0) calls.close(fd);
    ::unlink(temporary.c_str());
    errno = saved;
}

bool refusedByFolder(int error) { return error == EACCES || error == EPERM; }

// The fallback for a folder that refuses new files (or renames) but holds a
// writable target. Of the ways left it loses least: refusing the save would
// keep the figure out of its own file; truncating first would lose the old
// content at the first failure. Here the complete new content is ready in
// memory, the space it needs beyond the old length is reserved before any old
// byte is touched (a full disk or the size limit fails with the file as it
// was), then it is written from the start, the file cut to its length,
// flushed and read back. Only a failure in the middle of that write can leave
// a damaged file, and it is reported as such.
FileWrite writeInPlace(const FileSystemCalls& calls, const std::string& target, std::string_view bytes) {
    const int fd = calls.openForWriting(target.c_str());
    if (fd < 0) return writeFailure("保存先に書き込めません。");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        calls.close(fd);
        return writeFailure("保存先に書き込めません。");
    }
    const auto oldSize = static_cast<std::size_t>(st.st_size);
    if (bytes.size() > oldSize) {
        const int reserved = ::posix_fallocate(fd, static_cast<off_t>(oldSize),
                                               static_cast<off_t>(bytes.size() - oldSize));
        // A file system that cannot reserve space (EINVAL, EOPNOTSUPP) is written without it.
        if (reserved != 0 && reserved != EINVAL && reserved != EOPNOTSUPP) {
            calls.close(fd);
            return writeFailure(kWriteFailed);
        }
    }
    const bool written = writeAll(calls, fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
                         calls.flush(fd) == 0;
    const bool closed = calls.close(fd) == 0;
    const std::string damaged = "元のファイルは壊れているおそれがあります。";
    if (!written || !closed) return writeFailure(kWriteFailed + damaged);
    const FileRead back = readRegularFile(target, bytes.size());
    if (!back.ok || back.bytes != bytes) return writeFailure("書き込んだ内容を確かめられません。" + damaged);
    FileWrite result;
    result.ok = true;
    result.inPlace = true;
    return result;
}

}  // namespace

const FileSystemCalls& systemFileCalls() { return kSystemCalls; }

FileRead readRegularFile(const std::string& path, std::size_t largest) {
    // Looked at before opening, and opened without blocking: opening a FIFO
    // waits for a writer, and some devices act on being opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return refused(errno == ENOENT || errno == ENOTDIR ? "ファイルが見つかりません。" : "ファイルを開けません。");
    if (!S_ISREG(st.st_mode)) return refused(notRegularReason(st.st_mode));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refused("ファイルを開けません。");
    // What was opened, in case the name was given to something else meanwhile.
    FileRead read;
    if (::fstat(fd, &st) != 0) {
        read.reason = "ファイルを読めません。";
    } else if (!S_ISREG(st.st_mode)) {
        read.reason = notRegularReason(st.st_mode);
    } else if (static_cast<std::size_t>(st.st_size) > largest) {
        read.reason = "ファイルが大きすぎます。";
    } else {
        read.bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[1 << 16];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                read.reason = "ファイルを読めません。";
                break;
            }
            if (got == 0) {
                read.ok = true;
                break;
            }
            read.bytes.append(buffer, static_cast<std::size_t>(got));
            if (read.bytes.size() > largest) {  // it grew while being read
                read.reason = "ファイルが大きすぎます。";
                break;
            }
        }
    }
    ::close(fd);
    if (!read.ok) read.bytes.clear();
    return read;
}

FileWrite writeFileDurably(const std::string& path, std::string_view bytes, const FileSystemCalls& calls) {
    if (path.empty()) return writeFailure("ファイル名がありません。");
    std::error_code ec;
    std::string target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved.string();
    }
    const std::string folder = fs::path(target).has_parent_path() ? fs::path(target).parent_path().string() : ".";
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return writeFailure("同じ名前のフォルダがあります。");
        if (!writable(target, st.st_mode)) {
            FileWrite result;
            result.readOnly = true;
            return result;
        }
    } else if (!fs::is_directory(folder, ec)) {
        return writeFailure("保存先のフォルダがありません。");
    }
    // Only a regular file may be written over where it is.
    const bool inPlacePossible = exists && S_ISREG(st.st_mode);

    // Private until complete, then given the target's permissions.
    Temporary temporary = createTemporary(calls, folder, exists ? 0600u : 0666u);
    if (temporary.fd < 0) {
        if (inPlacePossible && refusedByFolder(errno)) return writeInPlace(calls, target, bytes);
        return writeFailure("保存先に書き込めません。");
    }
    if (exists) ::fchmod(temporary.fd, st.st_mode & 07777);
    if (!writeAll(calls, temporary.fd, bytes) || calls.flush(temporary.fd) != 0) {
        discard(calls, temporary.fd, temporary.path);
        return writeFailure(kWriteFailed);
    }
    if (calls.close(temporary.fd) != 0) {
        discard(calls, -1, temporary.path);
        return writeFailure(kWriteFailed);
    }
    if (calls.rename(temporary.path.c_str(), target.c_str()) != 0) {
        // A folder that lets files be made but not replaced (sticky, not ours).
        const bool refused = refusedByFolder(errno);
        discard(calls, -1, temporary.path);
        if (inPlacePossible && refused) return writeInPlace(calls, target, bytes);
        return writeFailure("ファイルを置き換えられません。");
    }
    if (calls.flushFolder(folder.c_str()) != 0)
        return writeFailure("新しい内容に置き換えましたが,フォルダへの記録を確定できません。もう一度保存してください。");
    FileWrite result;
    result.ok = true;
    return result;
}

void letOversizedWritesFail() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace zylen
