#include "persistence/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>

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

int systemReserve(int fd, long long offset, long long length) {
    const int error = ::posix_fallocate(fd, static_cast<off_t>(offset), static_cast<off_t>(length));
    if (error == 0) return 0;
    errno = error;
    return -1;
}

long systemWrite(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

int systemFlush(int fd) { return ::fsync(fd); }

int systemClose(int fd) { return ::close(fd); }

int systemChangeOwner(int fd, unsigned owner, unsigned group) {
    return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group));
}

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

constexpr FileSystemCalls kSystemCalls{.createNew = systemCreateNew,
                                       .openForWriting = systemOpenForWriting,
                                       .reserve = systemReserve,
                                       .write = systemWrite,
                                       .flush = systemFlush,
                                       .close = systemClose,
                                       .changeOwner = systemChangeOwner,
                                       .rename = systemRename,
                                       .flushFolder = systemFlushFolder};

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
// of a killed one, is ever written over: ".zylen-" 8 letters ".saving".
constexpr std::string_view kTemporaryPrefix = ".zylen-";
constexpr std::string_view kTemporarySuffix = ".saving";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLetterCount = 8;

struct Temporary {
    int fd = -1;
    std::string path;
};

Temporary createTemporary(const FileSystemCalls& calls, const std::string& folder, unsigned permissions) {
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::uniform_int_distribution<std::size_t> letter(0, kTemporaryLetters.size() - 1);
    Temporary t;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(kTemporaryPrefix);
        for (std::size_t i = 0; i < kTemporaryLetterCount; ++i) name += kTemporaryLetters[letter(pick)];
        name += kTemporarySuffix;
        t.path = (fs::path(folder) / name).string();
        t.fd = calls.createNew(t.path.c_str(), permissions);
        if (t.fd >= 0 || errno != EEXIST) return t;
    }
    return t;
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLetterCount + kTemporarySuffix.size()) return false;
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    const std::string_view letters = name.substr(kTemporaryPrefix.size(), kTemporaryLetterCount);
    return letters.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// A save killed before its rename (kill -9, a power loss) leaves its
// temporary file for good. Each save removes those in its folder that are old
// enough to belong to no save still running; nothing else is touched: only
// regular files of exactly the temporary files' name pattern.
constexpr std::time_t kLeftoverAgeSeconds = 5 * 60;

void removeLeftovers(const std::string& folder) {
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        if (!isTemporaryName(entry->path().filename().string())) continue;
        struct stat st {};
        if (::lstat(entry->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime >= kLeftoverAgeSeconds) ::unlink(entry->path().c_str());
    }
}

// Closes `fd` and removes the temporary file, keeping the errno of the failure.
void discard(const FileSystemCalls& calls, int fd, const std::string& temporary) {
    const int saved = errno;
    if (fd >= 0) calls.close(fd);
    ::unlink(temporary.c_str());
    errno = saved;
}

bool refusedByFolder(int error) { return error == EACCES || error == EPERM; }

// The way for a writable target that may not be replaced: its folder refuses
// new files (or renames), it has other names (hard links) that a new file
// would leave with the old content, or its owner may not be given to a new
// file. Of the ways left it loses least: refusing the save would keep the
// figure out of its own file; truncating first would lose the old content at
// the first failure. Here the complete new content is ready in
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
        const bool reserved = calls.reserve(fd, static_cast<long long>(oldSize),
                                            static_cast<long long>(bytes.size() - oldSize)) == 0;
        // A file system that cannot reserve space (EINVAL, EOPNOTSUPP) is written without it.
        if (!reserved && errno != EINVAL && errno != EOPNOTSUPP) {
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

constexpr int kMostLinks = 40;  // as many as the system follows in one path

// The file a save writes: `path` with the symbolic links at its end followed,
// each read relative to its own folder. A link that names no file yet gives
// the file to create. Empty when the links do not end.
std::string followLinks(const std::string& path) {
    fs::path current = path;
    for (int links = 0;; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) return current.string();
        if (links == kMostLinks) return {};
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) return {};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

// The new file takes the old one's owner, group and permissions; false when
// the process may not give them (only root may give a file to another user).
bool takeOverOwnerAndPermissions(const FileSystemCalls& calls, int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && calls.changeOwner(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: a change of owner may clear the set-user-ID and set-group-ID bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

FileWrite writeTarget(const FileSystemCalls& calls, const std::string& target, const std::string& folder,
                      std::string_view bytes) {
    std::error_code ec;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return writeFailure("同じ名前のフォルダがあります。");
        // Replacing a device, FIFO or socket by a file would take it from whatever uses it.
        if (!S_ISREG(st.st_mode)) return writeFailure("普通のファイルではない（装置,パイプなど）ので保存できません。");
        if (!writable(target, st.st_mode)) {
            FileWrite result;
            result.readOnly = true;
            return result;
        }
        if (st.st_nlink > 1) return writeInPlace(calls, target, bytes);
    } else if (!fs::is_directory(folder, ec)) {
        return writeFailure("保存先のフォルダがありません。");
    }

    // Private until complete, then given the target's owner and permissions.
    Temporary temporary = createTemporary(calls, folder, exists ? 0600u : 0666u);
    if (temporary.fd < 0) {
        if (exists && refusedByFolder(errno)) return writeInPlace(calls, target, bytes);
        return writeFailure("保存先に書き込めません。");
    }
    if (exists && !takeOverOwnerAndPermissions(calls, temporary.fd, st)) {
        discard(calls, temporary.fd, temporary.path);
        return writeInPlace(calls, target, bytes);
    }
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
        if (exists && refused) return writeInPlace(calls, target, bytes);
        return writeFailure("ファイルを置き換えられません。");
    }
    if (calls.flushFolder(folder.c_str()) != 0)
        return writeFailure("新しい内容に置き換えましたが,フォルダへの記録を確定できません。もう一度保存してください。");
    FileWrite result;
    result.ok = true;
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
    const std::string target = followLinks(path);
    if (target.empty()) return writeFailure("保存先のリンクをたどれません。");
    const fs::path targetPath(target);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    FileWrite result = writeTarget(calls, target, folder, bytes);
    if (result.ok) removeLeftovers(folder);
    return result;
}

void letOversizedWritesFail() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace zylen
