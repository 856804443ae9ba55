#pragma once
// Whole files read and written safely: nothing that is not a regular file is
// opened for reading (a FIFO or a device would block or never end), and a file
// is replaced only by a complete, flushed copy of its new content.
//
// The reasons are Japanese, to be shown after a headline in a message box.
#include <cstddef>
#include <string>
#include <string_view>

namespace zylen {

// The file-system calls a write makes, one pointer each, so that a test can
// make any one of them fail (set errno and return -1). Every pointer follows
// the POSIX call it is named after.
struct FileSystemCalls {
    int (*createNew)(const char* path, unsigned permissions);  // exclusively, for writing
    int (*openForWriting)(const char* path);                   // an existing file, not truncated
    int (*reserve)(int fd, long long offset, long long length);  // posix_fallocate, its error in errno
    long (*write)(int fd, const char* data, std::size_t size);
    int (*flush)(int fd);  // fsync
    int (*close)(int fd);
    int (*changeOwner)(int fd, unsigned owner, unsigned group);  // fchown
    int (*rename)(const char* from, const char* to);
    int (*flushFolder)(const char* folder);  // fsync of the folder, so a rename in it lasts
};

// The real calls.
const FileSystemCalls& systemFileCalls();

struct FileRead {
    bool ok = false;
    std::string bytes;
    std::string reason;
};

// The whole content of the regular file `path`, at most `largest` bytes.
// Folders, devices, FIFOs and sockets are refused without blocking.
FileRead readRegularFile(const std::string& path, std::size_t largest);

struct FileWrite {
    bool ok = false;
    bool readOnly = false;  // the target exists and cannot be written; `reason` is empty
    bool inPlace = false;   // its folder refused a new file, so the target was written over
    std::string reason;
};

// Replaces (or creates) `path` with `bytes` so that, whatever fails and even
// after a power loss, the file holds either its previous content or the whole
// new one: a temporary file of a short unique name in the same folder is
// written, flushed, given the old file's owner, group and permissions,
// renamed over the target, and the folder flushed. Through symbolic links the
// file they name is written (created when there is none yet). Only a regular
// file is ever replaced: a folder, device, FIFO or socket is refused. A file
// with other names (hard links), one whose owner the process may not give to
// a new file, and one in a folder that refuses new files are written in place
// instead (see file_io.cpp). A save also removes from the folder the
// temporary files that killed saves left there minutes ago.
FileWrite writeFileDurably(const std::string& path, std::string_view bytes,
                           const FileSystemCalls& calls = systemFileCalls());

// A write beyond the process's file-size limit kills it with SIGXFSZ unless
// that signal is ignored; ignored, the write fails with EFBIG and is reported
// like any other. Called once at start-up.
void letOversizedWritesFail();

}  // namespace zylen
