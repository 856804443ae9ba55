#pragma once
// The construction file: comma-separated text lines with CR LF, sections 1 to
// 10, "REV=n" lines for swapped solutions; the older layout without the
// `independent` line of each number is read too.
//
// Texts are UTF-8 between double quotes, trailing blanks removed; a double
// quote inside is written twice and a line break stays inside the quotes. A
// number's name and formula share one text, "name@formula", with an at sign
// of either written twice. Reals are written with 15 significant digits
// ("-1.5E-05", ".5"), so a save, a load and a save again give the same bytes.
#include <string>
#include <string_view>

#include "model/construction.hpp"
#include "persistence/file_io.hpp"

namespace zylen {

// The whole file as bytes.
std::string constructionFileText(const Construction& doc);

struct FileOutcome {
    bool ok = false;
    std::string reason;        // Japanese, shown after the headline in a message box
    bool usedOlderLayout = false;
    bool readOnly = false;     // save: the target exists and cannot be written
};

// Reads a whole file text into `into` (which is allocated first). Validates
// every count and every reference; on failure `into` is unspecified and the
// caller keeps its own figure.
FileOutcome readConstructionText(std::string_view bytes, Construction& into);
// Reads regular files only (see readRegularFile).
FileOutcome loadConstructionFile(const std::string& path, Construction& into);
// Saves durably (see writeFileDurably); `calls` lets a test make any file-system call fail.
FileOutcome saveConstructionFile(const Construction& doc, const std::string& path,
                                 const FileSystemCalls& calls = systemFileCalls());

// Part of a path after its last "\", "/" or ":" (the whole path without one), and the part before it.
std::string fileNamePart(std::string_view path);
std::string directoryPart(std::string_view path);

}  // namespace zylen
