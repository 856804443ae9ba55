// Fuzz target: a construction file as users exchange them, read, replayed as a
// full redraw would, and written out as the data view text and the file again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "evaluation/recompute.hpp"
#include "model/derived_names.hpp"
#include "persistence/construction_file.hpp"
#include "shell/data_view.hpp"

namespace {

class QuietAlerts : public zylen::Alerts {
public:
    void beep() override {}
    void messageBox(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zylen::Construction doc;  // large: keep it off the stack
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zylen::FileOutcome outcome = zylen::readConstructionText(bytes, doc);
    if (!outcome.ok) return 0;
    QuietAlerts alerts;
    zylen::refreshDerivedNames(doc);
    zylen::analyseDependencies(doc, alerts);
    zylen::recomputeFigure(doc, alerts);
    zylen::takeSnapshot(doc);
    zylen::recomputeFigure(doc, alerts);
    (void)zylen::constructionText(doc, "fuzz");
    (void)zylen::constructionFileText(doc);
    return 0;
}
