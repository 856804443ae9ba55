#include "persistence/construction_file.hpp"

#include "shell/app.hpp"

// STUB: replaced by the construction file.
namespace zylen {
std::string constructionFileText(const Construction&) { return {}; }
FileOutcome readConstructionText(std::string_view, Construction&) { return {}; }
FileOutcome loadConstructionFile(const std::string&, Construction&) { return {}; }
FileOutcome saveConstructionFile(const Construction&, const std::string&) { return {}; }
std::string fileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
std::string directoryPart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}
bool menuLoad(App&) { return false; }
bool menuSave(App&) { return false; }
bool loadPath(App&, const std::string&) { return false; }
}  // namespace zylen
