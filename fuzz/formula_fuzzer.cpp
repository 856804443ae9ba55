// Fuzz target: the formula of a "CALC" step over the thirty numbers, and the
// reduction of a normalised formula. The first bytes give the numbers' values,
// the rest is the formula text. A formula may make its number undefined, never
// give it a non-finite value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formulas/formula.hpp"

namespace {

using namespace zylen;

constexpr std::size_t kValueBytes = 8;
constexpr int kValues = 4;  // numbers 1..4 from the input, the others fixed

struct Harness {
    Construction doc;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* h = new Harness;
    Construction& doc = h->doc;
    allocateConstruction(doc);

    for (int i = 1; i <= kCapacity; ++i) {
        double v = i - 15.5;
        if (i <= kValues && size >= kValueBytes) {
            std::memcpy(&v, data, kValueBytes);
            data += kValueBytes;
            size -= kValueBytes;
            if (!std::isfinite(v)) v = 0;  // tables never hold non-finite values
        }
        doc.number(i).value = v;
        doc.number(i).check = kTrue;
    }
    doc.counts[kNumber] = kCapacity - 1;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The step's output is number 30; its formula is cut to the field's width.
    doc.stepCount = 1;
    ConstructionStep& step = doc.step(1);
    setStepCode(step, "CALC");
    step.outputs[1] = {kNumber, kCapacity};
    doc.counts[kNumber] = kCapacity;
    NumberRecord& out = doc.number(kCapacity);
    out.formula = text;
    out.value = 0.25;
    evaluateFormula(doc, 1);
    if (!std::isfinite(out.value)) std::abort();
    if (out.check == 0 && out.value != 0.25) std::abort();  // undefined keeps its value

    return 0;
}
