/*
 * Tests the construction file format end to end: the exact line layout the writer produces, how
 * the reader copes with blanks, line ends, number forms and the name@formula split, and how it
 * refuses malformed or cut-off input. Figures are built directly with addStep and freePoint, or at
 * random from a seed. They are turned into text with constructionFileText and read back with
 * readConstructionText, and a save-load-save that repeats the same bytes is the main invariant.
 * The app-level tests drive menuLoad, menuSave and loadPath through a TestApp whose platform
 * records messages, beeps, panels and dialog answers queued in advance. They check that a failure
 * leaves the figure, current file and mode unchanged. The last test mutates the example files and
 * requires that anything the loader accepts also recomputes, draws only finite values, lists fully
 * in the data view and reads again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "evaluation/recompute.hpp"
#include "shell/commands.hpp"
#include "model/derived_names.hpp"
#include "persistence/construction_file.hpp"
#include "persistence_support.hpp"
#include "render/redraw.hpp"
#include "shell/data_view.hpp"
#include "shell/file_commands.hpp"

namespace zylen {
namespace {

using testing::readBytes;
using testing::ScratchDir;
using testing::TestApp;
using testing::writeBytes;

namespace fs = std::filesystem;

// ------------------------------------------------------------ figures

// Appends a step with the given inputs; each output kind takes the next index of its kind.
ConstructionStep& addStep(Construction& doc, std::string_view code, std::vector<ObjectRef> inputs,
                          std::vector<int16> outputKinds) {
    // The step count goes up first because steps are numbered from 1, so step(stepCount) is the
    // new, empty step.
    ++doc.stepCount;
    ConstructionStep& step = doc.step(doc.stepCount);
    setStepCode(step, code);
    // Slot arrays are filled from index 1, matching the file's input and output slots 1 to 5.
    for (std::size_t i = 0; i < inputs.size(); ++i) step.inputs[i + 1] = inputs[i];
    for (std::size_t i = 0; i < outputKinds.size(); ++i) {
        const int16 kind = outputKinds[i];
        // The pre-increment makes the first object of a kind index 1; for example the third
        // freePoint call yields point 3.
        step.outputs[i + 1] = {kind, ++doc.counts[static_cast<std::size_t>(kind)]};
    }
    return step;
}

// A PNEW step with one point output; check and independence are set to kTrue, which the writer
// prints as -1.
void freePoint(Construction& doc, double x, double y) {
    const ConstructionStep& step = addStep(doc, "PNEW", {}, {kPoint});
    PointRecord& p = doc.point(step.outputs[1].index);
    p.x = x;
    p.y = y;
    p.check = kTrue;
    p.independence = kTrue;
}

// Every section: free points, a segment, a circle, a line-circle intersection
// with swapped solutions, a measurement and a formula.
std::unique_ptr<Construction> sampleFigure() {
    auto doc = std::make_unique<Construction>();
    // The record tables must be allocated before any step or record is touched.
    allocateConstruction(*doc);
    freePoint(*doc, -1, 0);
    freePoint(*doc, 3, 0.5);
    freePoint(*doc, 0, 2);
    doc->line(addStep(*doc, "L1", {{1, 1}, {1, 2}}, {kLine}).outputs[1].index).lineKind = kSegment;
    addStep(*doc, "C2", {{1, 1}, {1, 3}}, {kCircle});
    addStep(*doc, "PC2", {{2, 1}, {3, 1}}, {kPoint, kPoint}).swapSolutions = kTrue;
    addStep(*doc, "ND2P", {{1, 1}, {1, 2}}, {kNumber});
    // The distance between points 1 (-1,0) and 2 (3,0.5) is sqrt(16 + 0.25) = sqrt(16.25) ≈
    // 4.03112887414927.
    doc->number(1).value = 4.03112887414927;
    doc->number(1).check = kTrue;
    addStep(*doc, "CALC", {}, {kNumber});
    // x1+x1 doubles number 1, so its value is 2 × 4.03112887414927 ≈ 8.06225774829855.
    doc->number(2).formula = "x1+x1";
    doc->number(2).value = 8.06225774829855;
    doc->circle(1).cx = -1;
    // The radius is the distance from point 1 (-1,0) to point 3 (0,2): sqrt(1 + 4) ≈
    // 2.23606797749979.
    doc->circle(1).radius = 2.23606797749979;
    doc->circle(1).locusColor = 4;
    doc->point(4).marker = 1;
    doc->point(5).marker = 1;
    // Point 3 is bound to circle 1 and is written as the binding line "3,1" followed by the
    // parameter 1.25.
    doc->point(3).bindingKind = kOnCircle;
    doc->point(3).bindingTarget = 1;
    doc->point(3).parameter = 1.25;
    // This fills the derived names, such as "AB" for the measurement and "AB+AB" for the formula,
    // that the layout test expects.
    refreshDerivedNames(*doc);
    return doc;
}

std::string textOf(const Construction& doc) { return constructionFileText(doc); }

// A read failure is only a non-fatal expectation, so the document is returned anyway and the
// caller can still inspect the outcome.
std::unique_ptr<Construction> readBack(const std::string& text, FileOutcome* outcome = nullptr) {
    auto doc = std::make_unique<Construction>();
    const FileOutcome result = readConstructionText(text, *doc);
    if (outcome) *outcome = result;
    EXPECT_TRUE(result.ok) << result.reason;
    return doc;
}

// Lines of a file text without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text ended by CRLF becomes a line, so a last fragment without a line end is dropped;
    // writer output ends every line with CRLF.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    // Every line, the last one too, gets CRLF, so joinLines(linesOf(t)) gives back t for any
    // writer output.
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// ------------------------------------------------------------ writing

TEST(ConstructionFile, EmptyFigureIsTheLineZeroAndElevenZerosAndLoadsBackEmpty) {
    Construction doc;
    allocateConstruction(doc);
    std::string expected;
    // Twelve lines: the step count plus eleven count slots, and no REV line because no step swaps
    // its solutions.
    for (int i = 0; i < 12; ++i) expected += "0\r\n";
    EXPECT_EQ(textOf(doc), expected);
    FileOutcome outcome;
    const auto back = readBack(expected, &outcome);
    EXPECT_FALSE(outcome.usedOlderLayout);
    EXPECT_EQ(back->stepCount, 0);
    for (int k = 0; k < kCountSlots; ++k) EXPECT_EQ(back->counts[k], 0);
}

TEST(ConstructionFile, WritesTheSectionsInTheirLayout) {
    const auto doc = sampleFigure();
    const std::vector<std::string> lines = linesOf(textOf(*doc));
    const int n = doc->stepCount;  // 8
    // For 8 steps this is 1 + 8 + 80 + 11 + 4 + 45 + 8 + 6 + 1 = 164: codes, five input and five
    // output lines per step, counts, 2 numbers × 2, 5 points × 9, 1 line × 8, 1 circle × 6, REV.
    ASSERT_EQ(lines.size(), 1u + n + 10u * n + 11u + 2u * 2 + 9u * 5 + 8u * 1 + 6u * 1 + 1);
    EXPECT_EQ(lines[0], "8");
    EXPECT_EQ(lines[1], "\"PNEW\"");
    EXPECT_EQ(lines[6], "\"PC2\"");
    EXPECT_EQ(lines[1 + n + 5 * 3], "1,1");             // step 4 (L1), input slot 1
    EXPECT_EQ(lines[1 + n + 5 * n], "1,1");             // step 1 (PNEW), output slot 1
    const std::size_t counts = 1 + n + 10 * n;
    EXPECT_EQ(lines[counts], "2");
    EXPECT_EQ(lines[counts + 1], "5");
    EXPECT_EQ(lines[counts + 4], "0");
    const std::size_t numbers = counts + 11;
    EXPECT_EQ(lines[numbers], "4.03112887414927,-1,\"AB@\"");  // a measurement: name, at sign, no formula
    // The second line of each number record is its independent flag.
    EXPECT_EQ(lines[numbers + 1], "0");
    // Check 0, the derived name "AB+AB", then the at sign and the formula.
    EXPECT_EQ(lines[numbers + 2], "8.06225774829855,0,\"AB+AB@x1+x1\"");
    // numbers + 4 skips the two 2-line number records, and 9 × 2 skips points 1 and 2.
    const std::size_t point3 = numbers + 4 + 9 * 2;
    // Order: x,y; colour; locus colour; check; marker; independence; binding kind,target;
    // parameter; name.
    const std::vector<std::string> expectedPoint3{"0,2", "7", "0", "-1", "0", "-1", "3,1", "1.25", "\"C\""};
    for (std::size_t i = 0; i < expectedPoint3.size(); ++i) EXPECT_EQ(lines[point3 + i], expectedPoint3[i]);
    const std::size_t line1 = numbers + 4 + 9 * 5;
    EXPECT_EQ(lines[line1 + 3], "1");  // lineKind: a segment
    EXPECT_EQ(lines[line1 + 7], "\"AB\"");
    const std::size_t circle1 = line1 + 8;
    EXPECT_EQ(lines[circle1], "-1,0");
    EXPECT_EQ(lines[circle1 + 1], "2.23606797749979");
    EXPECT_EQ(lines[circle1 + 5], "\"1\"");
    // One REV line per step with swapped solutions, here step 6.
    EXPECT_EQ(lines.back(), "REV=6");
}

TEST(ConstructionFile, NumbersKeepFifteenDigitsAndTheirDecimalForm) {
    Construction doc;
    allocateConstruction(doc);
    freePoint(doc, 0.5, -1.5e-5);
    doc.point(1).parameter = 1e20;
    freePoint(doc, 1.0 / 3.0, -1234.5);
    doc.point(2).parameter = 6.283185307179586;
    const std::vector<std::string> lines = linesOf(textOf(doc));
    const std::size_t points = 1 + 2 + 20 + 11;
    // The leading zero is dropped, and exponents are written with E, a sign and at least two
    // digits.
    EXPECT_EQ(lines[points], ".5,-1.5E-05");
    EXPECT_EQ(lines[points + 7], "1E+20");
    EXPECT_EQ(lines[points + 9], ".333333333333333,-1234.5");
    // Fifteen significant digits: 6.283185307179586 rounds to 6.28318530717959.
    EXPECT_EQ(lines[points + 16], "6.28318530717959");
}

// ------------------------------------------------------------ round trips

std::string randomText(std::mt19937& rng) {
    // The pieces hold the characters the format treats specially (quotes, CR, LF, commas, at
    // signs), plus blanks and multibyte text.
    static const char* const kPieces[] = {"A", "AB", "k", "距離", "∠", " x", "say \"hi\"", "two\r\nlines",
                                          "a,b", "x@y", "@", "\"", "\n", "\r", "\\", "  ", "名前", "1.5"};
    std::string out;
    // Zero to four pieces, so empty texts occur too.
    const int n = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int i = 0; i < n; ++i) out += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(rng)];
    return out;
}

double randomValue(std::mt19937& rng) {
    // Six forms: small integers, plain reals, tiny and huge magnitudes, repeating fractions and
    // arbitrary bit patterns.
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: return std::uniform_int_distribution<int>(-50, 50)(rng);
        case 1: return std::uniform_real_distribution<double>(-20, 20)(rng);
        case 2: return std::uniform_real_distribution<double>(-1, 1)(rng) * 1e-12;
        case 3: return std::uniform_real_distribution<double>(-1, 1)(rng) * 1e200;
        case 4: return 1.0 / std::uniform_int_distribution<int>(1, 99)(rng);
        default: {
            double v = 0;
            // Random bit patterns reach subnormal and extreme doubles; the loop rejects infinities
            // and NaNs, which the reader refuses.
            do {
                const std::uint64_t bits = (std::uint64_t{rng()} << 32) | rng();
                std::memcpy(&v, &bits, sizeof v);
            } while (!std::isfinite(v));
            return v;
        }
    }
}

int16 randomInt(std::mt19937& rng, int lo, int hi) {
    return static_cast<int16>(std::uniform_int_distribution<int>(lo, hi)(rng));
}

// A figure that uses every field with values of every form; its record is
// valid as far as the file goes (indices within the counts, formulas naming numbers).
std::unique_ptr<Construction> randomFigure(unsigned seed) {
    std::mt19937 rng(seed);
    auto doc = std::make_unique<Construction>();
    allocateConstruction(*doc);
    const auto& catalogue = operationCatalogue();
    // Between one step and kMaxSteps, the largest step count the reader accepts.
    const int steps = randomInt(rng, 1, kMaxSteps);
    for (int s = 1; s <= steps; ++s) {
        ++doc->stepCount;
        ConstructionStep& step = doc->step(s);
        // About one step in eleven gets a code outside the catalogue, so unknown steps round-trip
        // too.
        const bool unknown = randomInt(rng, 0, 10) == 0;
        setStepCode(step, unknown ? "ZZ9" : catalogue[rng() % catalogue.size()].code);
        for (int slot = 1; slot <= 5; ++slot) {
            const int16 kind = randomInt(rng, 0, 3);
            // An input is set only when its kind already has objects, and it names an existing
            // index, so the record stays valid.
            if (doc->count(kind) > 0 && randomInt(rng, 0, 2) > 0)
                step.inputs[slot] = {kind, randomInt(rng, 1, doc->count(kind))};
            // A CALC step's first output must be a number.
            const int16 outKind = step.op == OpCode::CALC && slot == 1 ? int16{kNumber} : randomInt(rng, 0, 3);
            // Slot 1 always gets an output unless that kind is full, other slots one time in four;
            // the capacity check keeps every count at or below kCapacity.
            if (doc->count(outKind) < kCapacity && (slot == 1 || randomInt(rng, 0, 3) == 0))
                step.outputs[slot] = {outKind, ++doc->counts[static_cast<std::size_t>(outKind)]};
        }
        step.swapSolutions = randomInt(rng, 0, 4) == 0 ? kTrue : kFalse;
    }
    for (int i = 1; i <= doc->count(kNumber); ++i) {
        NumberRecord& r = doc->number(i);
        r.value = randomValue(rng);
        // Check values from -60 to 2 go beyond true and false, so the writer must keep any 16-bit
        // value.
        r.check = randomInt(rng, -60, 2);
        r.name = randomText(rng);
        r.independent = randomInt(rng, -1, 0);
        // A formula names existing numbers; it never begins with an at sign (nothing makes one).
        std::string formula(1, 'x');
        formula += std::to_string(randomInt(rng, 1, doc->count(kNumber)));
        formula += "*q";
        formula += std::to_string(randomInt(rng, 1, doc->count(kNumber)));
        // A trailing at sign checks that an at sign inside a formula survives the name@formula
        // field.
        if (randomInt(rng, 0, 1)) formula += '@';
        r.formula = formula;
    }
    for (int i = 1; i <= doc->count(kPoint); ++i) {
        PointRecord& r = doc->point(i);
        r.x = randomValue(rng);
        r.y = randomValue(rng);
        r.color = randomInt(rng, 0, 15);
        r.locusColor = randomInt(rng, 0, 15);
        r.check = randomInt(rng, -60, 2);
        r.marker = randomInt(rng, 0, 12);
        r.independence = randomInt(rng, -1, 1);
        r.bindingKind = randomInt(rng, 0, 3);
        // Binding targets are not checked against the counts, only kept within 0 to kCapacity.
        r.bindingTarget = randomInt(rng, 0, kCapacity);
        r.parameter = randomValue(rng);
        r.name = randomText(rng);
    }
    for (int i = 1; i <= doc->count(kLine); ++i) {
        LineRecord& r = doc->line(i);
        r.x1 = randomValue(rng);
        r.y1 = randomValue(rng);
        r.x2 = randomValue(rng);
        r.y2 = randomValue(rng);
        r.check = randomInt(rng, -60, 2);
        // Line kinds 0 to 3; the reader refuses larger ones.
        r.lineKind = randomInt(rng, 0, 3);
        r.dirX = randomValue(rng);
        r.dirY = randomValue(rng);
        r.color = randomInt(rng, 0, 15);
        r.locusColor = randomInt(rng, 0, 15);
        r.name = randomText(rng);
    }
    for (int i = 1; i <= doc->count(kCircle); ++i) {
        CircleRecord& r = doc->circle(i);
        r.cx = randomValue(rng);
        r.cy = randomValue(rng);
        r.radius = randomValue(rng);
        r.check = randomInt(rng, -60, 2);
        r.color = randomInt(rng, 0, 15);
        r.locusColor = randomInt(rng, 0, 15);
        r.name = randomText(rng);
    }
    return doc;
}

TEST(ConstructionFile, RandomFiguresSaveLoadSaveByteIdentical) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The seed appears in every failure message, so randomFigure(seed) rebuilds the failing
        // figure.
        SCOPED_TRACE(seed);
        const auto doc = randomFigure(seed);
        const std::string first = textOf(*doc);
        FileOutcome outcome;
        const auto back = readBack(first, &outcome);
        ASSERT_TRUE(outcome.ok);
        EXPECT_FALSE(outcome.usedOlderLayout);
        // Writing what was read must give the first text again, byte for byte.
        EXPECT_EQ(textOf(*back), first);
        // Texts come back exactly; numbers to the fifteen digits written.
        for (int i = 1; i <= doc->count(kNumber); ++i) {
            EXPECT_EQ(back->number(i).name, doc->number(i).name);
            EXPECT_EQ(back->number(i).formula, doc->number(i).formula);
        }
        for (int i = 1; i <= doc->count(kPoint); ++i) {
            EXPECT_EQ(back->point(i).name, doc->point(i).name);
            const double x = doc->point(i).x;
            // A 15-digit decimal keeps a relative error below 1e-14 only for normal magnitudes;
            // subnormal and extreme values are left to the byte comparison.
            if (std::fabs(x) >= 1e-300 && std::fabs(x) <= 1e300) {
                EXPECT_NEAR(back->point(i).x, x, std::fabs(x) * 1e-14);
            }
        }
        // Swap flags travel only through REV lines, so this checks that part of the text.
        for (int s = 1; s <= doc->stepCount; ++s) EXPECT_EQ(back->step(s).swapSolutions, doc->step(s).swapSolutions);
    }
}

TEST(ConstructionFile, TextsWithQuotesLineBreaksCommasAndAtSignsComeBackUnchanged) {
    ScratchDir dir;
    auto doc = sampleFigure();
    // Each name holds a different delimiter: quotes, a CRLF, a comma, LF and a quote, a lone
    // quote, and at signs.
    doc->point(1).name = "say \"hi\"";
    doc->point(2).name = "two\r\nline";
    doc->point(3).name = "a,b\n\"";
    doc->line(1).name = "\"";
    doc->circle(1).name = "x@y";
    doc->number(1).name = "p@q@";
    doc->number(2).name = "@";
    doc->number(2).formula = "x1+x2@";
    const std::string path = dir.file("texts.zyl");
    ASSERT_TRUE(saveConstructionFile(*doc, path).ok);
    // Inside a quoted text each quote is written twice.
    EXPECT_NE(readBytes(path).find("\"say \"\"hi\"\"\"\r\n"), std::string::npos);
    auto back = std::make_unique<Construction>();
    const FileOutcome outcome = loadConstructionFile(path, *back);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    EXPECT_EQ(back->point(1).name.str(), "say \"hi\"");
    EXPECT_EQ(back->point(2).name.str(), "two\r\nline");
    EXPECT_EQ(back->point(3).name.str(), "a,b\n\"");
    EXPECT_EQ(back->line(1).name.str(), "\"");
    EXPECT_EQ(back->circle(1).name.str(), "x@y");
    EXPECT_EQ(back->number(1).name.str(), "p@q@");
    // A name ending in an at sign with an empty formula still reads back as that name and no
    // formula.
    EXPECT_EQ(back->number(1).formula.str(), "");
    EXPECT_EQ(back->number(2).name.str(), "@");
    EXPECT_EQ(back->number(2).formula.str(), "x1+x2@");
    EXPECT_EQ(textOf(*back), textOf(*doc));
}

// ------------------------------------------------------------ reading

TEST(ConstructionFile, ReaderAcceptsBlanksEveryDecimalFormAndOtherLineEnds) {
    // One free point and one number: blanks around fields, LF and CR line ends,
    // tabs, an unquoted text, a byte-order mark, blank lines, exponent forms.
    const std::string text =
        "\xEF\xBB\xBF 1 \n \"pnew\" \r\n 0 , 0\n0,0\r0,0\n0,0\n0,0\n"
        "1, 1\n0,0\n0,0\n0,0\n0,0\n"
        "\n  1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"
        " 5e-1 ,\t-1 , \"AB@\" \n -1.0 \n"
        "  +.5 , -2.50E+01 \n7\n0\n-1\n0\n-1\n0 , 0\n1.\nP \n";
    // In order, the text holds one step (code, five input and five output lines), a blank line,
    // eleven counts (1 number, 1 point), the number record with its independent line, and the nine
    // point lines.
    FileOutcome outcome;
    const auto doc = readBack(text, &outcome);
    ASSERT_TRUE(outcome.ok);
    // The code "pnew" is read as upper case and mapped to its operation.
    EXPECT_EQ(doc->step(1).code.str(), "PNEW");
    EXPECT_EQ(doc->step(1).op, OpCode::PNEW);
    EXPECT_EQ(doc->step(1).outputs[1], (ObjectRef{kPoint, 1}));
    EXPECT_EQ(doc->number(1).value, 0.5);
    // "-1.0" is accepted for an integer field because it has no fractional part; "-0.5" is refused
    // among the malformed files.
    EXPECT_EQ(doc->number(1).independent, -1);
    // The field "AB@" splits into the name AB and an empty formula.
    EXPECT_EQ(doc->number(1).name.str(), "AB");
    EXPECT_EQ(doc->point(1).x, 0.5);
    // "-2.50E+01" is read as -25.
    EXPECT_EQ(doc->point(1).y, -25);
    EXPECT_EQ(doc->point(1).parameter, 1);
    // An unquoted text is taken as it stands, without its trailing blank.
    EXPECT_EQ(doc->point(1).name.str(), "P");
}

TEST(ConstructionFile, NameAndFormulaSplitAtTheFirstAtSign) {
    struct Case {
        const char* field;
        const char* name;
        const char* formula;
    };
    // A doubled at sign stands for one at sign in the name, and a second single at sign ends the
    // formula, dropping the rest.
    const Case cases[] = {
        {"AB@", "AB", ""},         {"AB", "AB", ""},          {"@x1+x2", "", "x1+x2"},
        {"s@x1@junk", "s", "x1"},  {"a@@b@x1", "a@b", "x1"},   {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // No steps, one number and nothing else.
        std::string text = "0\r\n1\r\n";
        // Ten more zeros after the number count of 1 make the eleven count slots.
        for (int k = 1; k < kCountSlots; ++k) text += "0\r\n";
        text += std::string("3,0,\"") + c.field + "\"\r\n0\r\n";
        const auto doc = readBack(text);
        EXPECT_EQ(doc->number(1).name.str(), c.name);
        EXPECT_EQ(doc->number(1).formula.str(), c.formula);
        EXPECT_EQ(doc->number(1).value, 3);
    }
}

TEST(ConstructionFile, RevLinesFlagTheirStepsAndOtherLinesAreIgnored) {
    const auto doc = sampleFigure();
    std::string text = textOf(*doc);
    ASSERT_EQ(text.substr(text.size() - 7), "REV=6\r\n");
    // Only " rev = 2 " names a step within the eight, read without regard to case or blanks; 99,
    // 0, x and 1.5 name no step, and the other lines are not REV lines.
    text += " rev = 2 \r\nREV=99\r\nREV=0\r\nREV=x\r\nREV=1.5\r\nsomething else\r\n=3\r\nREV 4\r\n";
    const auto back = readBack(text);
    for (int s = 1; s <= back->stepCount; ++s) {
        SCOPED_TRACE(s);
        // Step 6 comes from the writer's own REV=6, step 2 from the appended line.
        EXPECT_EQ(back->step(s).swapSolutions, s == 6 || s == 2 ? kTrue : kFalse);
    }
}

std::string olderLayoutOf(const Construction& doc) {
    // The newer text without the `independent` line after each number.
    std::vector<std::string> lines = linesOf(textOf(doc));
    const std::size_t numbers = 1 + 11 * static_cast<std::size_t>(doc.stepCount) + 11;
    for (int i = doc.count(kNumber); i >= 1; --i) lines.erase(lines.begin() + static_cast<long>(numbers + 2 * i - 1));
    return joinLines(lines);
}

TEST(ConstructionFile, OlderLayoutLoadsAfterOneBeep) {
    ScratchDir dir;
    auto doc = sampleFigure();
    doc->number(1).independent = kTrue;  // the older layout has no place for it
    const std::string older = olderLayoutOf(*doc);

    FileOutcome outcome;
    const auto back = readBack(older, &outcome);
    EXPECT_TRUE(outcome.usedOlderLayout);
    EXPECT_EQ(back->number(1).independent, 0);
    doc->number(1).independent = 0;
    // Apart from that lost flag, the figure read from the older layout writes the same text as the
    // original.
    EXPECT_EQ(textOf(*back), textOf(*doc));

    // A lone number: the newer reading runs past the end of the file.
    Construction lone;
    allocateConstruction(lone);
    // The count is set directly with no step, giving a file of twelve count lines and one number
    // line.
    lone.counts[kNumber] = 1;
    lone.number(1).value = 2.5;
    lone.number(1).name = "r";
    // With nothing after the number, the newer layout would need a line past the end, so the
    // reader falls back to the older one.
    const auto loneBack = readBack(olderLayoutOf(lone), &outcome);
    EXPECT_TRUE(outcome.usedOlderLayout);
    EXPECT_EQ(loneBack->number(1).value, 2.5);
    EXPECT_EQ(loneBack->number(1).name.str(), "r");

    TestApp app;
    writeBytes(dir.file("older.zyl"), older);
    EXPECT_TRUE(loadPath(*app, dir.file("older.zyl")));
    // The fallback is signalled by one beep alone, with no message shown.
    EXPECT_EQ(app.platform.beeps, 1);
    EXPECT_TRUE(app.platform.messages.empty());
    EXPECT_EQ(app->doc.count(kPoint), 5);
}

// ------------------------------------------------------------ refused files

struct Malformed {
    const char* name;
    std::string bytes;
};

std::string replaceLine(const std::string& text, std::size_t line, const std::string& with) {
    std::vector<std::string> lines = linesOf(text);
    // at() makes a wrong line position fail loudly instead of writing out of range.
    lines.at(line) = with;
    return joinLines(lines);
}

std::vector<Malformed> malformedFiles() {
    const auto doc = sampleFigure();
    const std::string good = textOf(*doc);
    const std::size_t n = static_cast<std::size_t>(doc->stepCount);
    const std::size_t counts = 1 + n + 10 * n;
    const std::size_t numbers = counts + 11;
    // The point records start after the two 2-line number records.
    const std::size_t points = numbers + 4;
    std::string garbage;
    std::mt19937 rng(7);
    // 2000 pseudo-random bytes from the fixed seed 7, so the garbage is the same on every run.
    for (int i = 0; i < 2000; ++i) garbage.push_back(static_cast<char>(rng()));
    // Offsets used: 1 + n + 15 is step 4's input slot 1, 1 + 6n is step 1's output slot 1, and
    // points + 1, + 4, + 6 and + 8 are point 1's colour, check, binding and name; the unterminated
    // case stops after the opening quote and the 1 of the last name.
    return {
        {"empty file", ""},
        {"blank lines only", "\r\n  \r\n"},
        {"binary garbage", garbage},
        {"garbage after a good start", good.substr(0, good.size() / 2) + garbage},
        {"step count 61", replaceLine(good, 0, "61")},
        {"step count -1", replaceLine(good, 0, "-1")},
        {"point count 31", replaceLine(good, counts + 1, "31")},
        {"point count -1", replaceLine(good, counts + 1, "-1")},
        {"input naming point 31", replaceLine(good, 1 + n + 15, "1,31")},
        {"input naming point 6 of 5", replaceLine(good, 1 + n + 15, "1,6")},
        {"input of kind 7", replaceLine(good, 1 + n + 15, "7,1")},
        {"input of kind 100 naming number 1", replaceLine(good, 1 + n + 15, "100,1")},
        {"output of kind 2 and index 0", replaceLine(good, 1 + 6 * n, "2,0")},
        {"non-numeric coordinate", replaceLine(good, points, "abc,0")},
        {"quoted number", replaceLine(good, points, "\"1\",0")},
        {"fractional flag", replaceLine(good, points + 4, "-0.5")},
        {"flag beyond 16 bits", replaceLine(good, points + 4, "40000")},
        {"colour 16", replaceLine(good, points + 1, "16")},
        {"binding kind 4", replaceLine(good, points + 6, "4,0")},
        {"binding target 31", replaceLine(good, points + 6, "3,31")},
        {"line kind 5", replaceLine(good, points + 9 * 5 + 3, "5")},
        {"missing field", replaceLine(good, points, "1")},
        {"extra field", replaceLine(good, points, "1,2,3")},
        {"infinite value", replaceLine(good, points, "1e999,0")},
        {"not a number", replaceLine(good, points, "nan,0")},
        {"hexadecimal", replaceLine(good, points, "0x10,0")},
        {"unterminated quote", good.substr(0, good.rfind("\"1\"") + 2)},
        {"text after a quote", replaceLine(good, points + 8, "\"A\"B")},
    };
}

// Records that look odd but have a meaning are read with it, not refused.
TEST(ConstructionFile, OddRecordsWithAMeaningLoad) {
    const auto doc = sampleFigure();
    const std::string good = textOf(*doc);
    const std::size_t n = static_cast<std::size_t>(doc->stepCount);
    // Only the first "x1+x1", number 2's formula, is replaced.
    const auto withFormula = [&](const char* formula) {
        std::string text = good;
        text.replace(text.find("x1+x1"), 5, formula);
        return text;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::function<void(const Construction&)> check;
    } rows[] = {
        {"a code of six characters is cut to five and does nothing", replaceLine(good, 1, "\"PC2XYZ\""),
         [](const Construction& d) {
             // The code is cut to its first five characters, and the cut code matches no
             // operation.
             EXPECT_EQ(d.step(1).code.view(), "PC2XY");
             EXPECT_EQ(d.step(1).op, OpCode::Unknown);
         }},
        {"a formula naming a number beyond the count reads its empty record", withFormula("x1+x3"),
         [](const Construction& d) {
             // Record 3 lies beyond the count of 2, so it is empty; number 2 equals number 1 plus
             // zero and stays defined.
             EXPECT_EQ(d.number(2).check, kTrue);
             EXPECT_DOUBLE_EQ(d.number(2).value, d.number(1).value);
         }},
        {"a formula naming a number beyond the table is undefined", withFormula("x1+x99"),
         [](const Construction& d) { EXPECT_EQ(d.number(2).check, 0); }},
        {"a formula with an empty operand is undefined", withFormula("x1+"),
         [](const Construction& d) { EXPECT_EQ(d.number(2).check, 0); }},
        {"a composite step's parameter placeholder is an empty slot", replaceLine(good, 1 + n + 15, "200,0"),
         [](const Construction& d) { EXPECT_EQ(d.step(4).inputs[1], kNoObject); }},
        {"a number-to-choose placeholder is an empty slot", replaceLine(good, 1 + n + 15, "100,0"),
         [](const Construction& d) { EXPECT_EQ(d.step(4).inputs[1], kNoObject); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto read = std::make_unique<Construction>();
        const FileOutcome outcome = readConstructionText(row.bytes, *read);
        ASSERT_TRUE(outcome.ok) << outcome.reason;
        testing::RecordingPlatform platform;
        // Dependencies are analysed before recomputing, because the checks look at recomputed
        // checks and values.
        analyseDependencies(*read, platform);
        recomputeFigure(*read, platform);
        row.check(*read);
        // What was read saves again and loads back the same.
        EXPECT_EQ(textOf(*readBack(textOf(*read))), textOf(*read));
    }
}

TEST(ConstructionFile, MalformedFilesAreRefusedAndTheFigureStays) {
    ScratchDir dir;
    TestApp app;
    const auto before = sampleFigure();
    const std::string good = dir.file("good.zyl");
    // The good figure is loaded through the app, so the text captured next is what every refused
    // load must leave in place.
    ASSERT_TRUE(saveConstructionFile(*before, good).ok);
    ASSERT_TRUE(loadPath(*app, good));
    const std::string figure = textOf(app->doc);

    for (const Malformed& m : malformedFiles()) {
        SCOPED_TRACE(m.name);
        const std::string path = dir.file("bad.zyl");
        writeBytes(path, m.bytes);
        auto scratch = std::make_unique<Construction>();
        const FileOutcome direct = readConstructionText(m.bytes, *scratch);
        EXPECT_FALSE(direct.ok);
        EXPECT_FALSE(direct.reason.empty());

        app.platform.messages.clear();
        app.platform.beeps = 0;
        // The queued answer is what the open dialog returns when menuLoad asks for a file.
        app.platform.openAnswers.push_back(path);
        EXPECT_FALSE(menuLoad(*app));
        ASSERT_EQ(app.platform.messages.size(), 1u);
        // The message is the fixed load-failure prefix followed by the reader's reason, all on one
        // line.
        EXPECT_EQ(app.platform.messages[0], "ファイルを読み込めませんでした。" + direct.reason);
        EXPECT_EQ(app.platform.messages[0].find('\n'), std::string::npos);
        EXPECT_GE(app.platform.beeps, 1);
        EXPECT_EQ(textOf(app->doc), figure);
        EXPECT_EQ(app->currentFile, good);
        EXPECT_EQ(app->currentMode(), mode::kStandard);
        // The mode stack still holds only the standard mode.
        EXPECT_EQ(app->modes.top(), 1);
    }
}

TEST(ConstructionFile, EveryCutOfAFileIsRefusedUntilItIsComplete) {
    const std::string good = textOf(*sampleFigure());
    // The position just after the closing quote of the last circle's name.
    const std::size_t complete = good.rfind("\"1\"") + 3;  // the last circle's name closed
    for (std::size_t size = 0; size < good.size(); ++size) {
        auto doc = std::make_unique<Construction>();
        const FileOutcome outcome = readConstructionText(good.substr(0, size), *doc);
        // Every shorter cut is refused; every longer one loads, so the final CRLF and the REV line
        // are optional and a partly cut REV line is ignored like any other line.
        EXPECT_EQ(outcome.ok, size >= complete) << "cut at " << size;
    }
}

TEST(ConstructionFile, MissingFileAndFolderAreRefusedWithAReason) {
    ScratchDir dir;
    TestApp app;
    EXPECT_FALSE(loadPath(*app, dir.file("nothing.zyl")));
    // The load-failure prefix followed by the reason given for a file that does not exist.
    EXPECT_EQ(app.platform.messages.back(), "ファイルを読み込めませんでした。ファイルが見つかりません。");
    // A folder path is refused too, and the current file name stays as it was.
    EXPECT_FALSE(loadPath(*app, dir.path().string()));
    EXPECT_EQ(app->currentFile, "untitled");
}

// ------------------------------------------------------------ saving

TEST(ConstructionFile, SaveReplacesTheFileWholeAndLeavesNothingBeside) {
    ScratchDir dir;
    const std::string path = dir.file("figure.zyl");
    writeBytes(path, "old contents");
    // Unusual permissions on the old file show whether the save keeps them.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto doc = sampleFigure();
    ASSERT_TRUE(saveConstructionFile(*doc, path).ok);
    EXPECT_EQ(readBytes(path), textOf(*doc));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int entries = 0;
    // Exactly one entry means the save leaves no temporary or backup file next to the target.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(ConstructionFile, ReadOnlyTargetKeepsItsMessageAndBothFigureAndFile) {
    ScratchDir dir;
    TestApp app;
    const std::string path = dir.file("locked.zyl");
    writeBytes(path, "kept");
    // The file is read-only for everyone.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    app->doc = *sampleFigure();
    redraw(*app);  // the command ends with one; recomputing again changes nothing
    const std::string figure = textOf(app->doc);

    app.platform.saveAnswers.push_back(path);
    EXPECT_FALSE(menuSave(*app));
    ASSERT_EQ(app.platform.messages.size(), 1u);
    EXPECT_EQ(app.platform.messages[0],
              "上書しようとしたファイルは読み取り専用なので,上書できません。ファイル名を変えて,保存し直してください。");
    EXPECT_EQ(app.platform.beeps, 1);
    // Neither the file nor the figure changes, and the current file name stays untitled.
    EXPECT_EQ(readBytes(path), "kept");
    EXPECT_EQ(textOf(app->doc), figure);
    EXPECT_EQ(app->currentFile, "untitled");
    EXPECT_EQ(app->currentMode(), mode::kStandard);
}

TEST(ConstructionFile, OtherWriteFailuresAreReported) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing folder", dir.file("no/such/folder/figure.zyl")},
        {"a folder", dir.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        app.platform.saveAnswers.push_back(c.path);
        EXPECT_FALSE(menuSave(*app));
        ASSERT_EQ(app.platform.messages.size(), 1u);
        // rfind at position 0 checks that the message starts with the save-failure prefix.
        EXPECT_EQ(app.platform.messages[0].rfind("ファイルを保存できませんでした。", 0), 0u);
        EXPECT_EQ(app.platform.beeps, 1);
        EXPECT_EQ(app->currentFile, "untitled");
    }
    // A missing folder is reported, not created.
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

TEST(ConstructionFile, SaveRefusesARecordThatWouldNotLoadAgain) {
    ScratchDir dir;
    auto doc = sampleFigure();
    // Circle 9 lies beyond the count of one circle, so the record would be refused on reading; the
    // save writes nothing at all.
    doc->step(4).inputs[5] = {kCircle, 9};
    const FileOutcome outcome = saveConstructionFile(*doc, dir.file("x.zyl"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(fs::exists(dir.file("x.zyl")));
}

// ------------------------------------------------------------ menu commands

TEST(ConstructionFile, MenuSaveWritesTheFileWithFreshDerivedNames) {
    ScratchDir dir;
    TestApp app;
    app->doc = *sampleFigure();
    app->doc.line(1).name = "k";  // renamed in the attribute dialog
    redraw(*app);
    const std::string path = dir.file("saved.zyl");
    app.platform.saveAnswers.push_back(path);
    EXPECT_TRUE(menuSave(*app));
    EXPECT_EQ(app->currentFile, path);
    // Panel 2 shows only the file-name part of the path.
    EXPECT_EQ(app.platform.panels[2], "saved.zyl");
    // Saving refreshes derived names, so the name typed in by hand goes back to "AB".
    EXPECT_EQ(app->doc.line(1).name.str(), "AB");
    EXPECT_EQ(readBytes(path), textOf(app->doc));
    EXPECT_TRUE(app.platform.messages.empty());
    EXPECT_EQ(app->currentMode(), mode::kStandard);
}

TEST(ConstructionFile, CancelledDialogsChangeNothing) {
    TestApp app;
    app->doc = *sampleFigure();
    redraw(*app);
    const std::string figure = textOf(app->doc);
    // A null answer is a cancelled dialog.
    app.platform.openAnswers.push_back(std::nullopt);
    EXPECT_FALSE(menuLoad(*app));
    // A name of blanks only counts as cancelled too: no message and no beep.
    app.platform.openAnswers.push_back("   ");
    EXPECT_FALSE(menuLoad(*app));
    app.platform.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(menuSave(*app));
    EXPECT_EQ(textOf(app->doc), figure);
    EXPECT_EQ(app->currentFile, "untitled");
    EXPECT_TRUE(app.platform.messages.empty());
    EXPECT_EQ(app.platform.beeps, 0);
    EXPECT_EQ(app->modes.top(), 1);
}

TEST(ConstructionFile, MenuLoadReplacesTheFigureShowsTheNameAndRedraws) {
    ScratchDir dir;
    TestApp app;
    const std::string path = dir.file("sample.zyl");
    ASSERT_TRUE(saveConstructionFile(*sampleFigure(), path).ok);
    // This left-over name checks that loading replaces the whole figure.
    app->doc.number(1).name = "left over";
    // The log is cleared first, so the cls call found below comes from the redraw after loading.
    app.platform.surf.clearLog();
    app.platform.openAnswers.push_back(path);
    EXPECT_TRUE(menuLoad(*app));
    EXPECT_EQ(app->currentFile, path);
    EXPECT_EQ(app.platform.panels[2], "sample.zyl");
    // The caption shows the file-name part of the path in brackets.
    EXPECT_EQ(app.platform.caption, "[sample.zyl] Zylen / Win 0.2.8");
    EXPECT_EQ(app->doc.stepCount, 8);
    EXPECT_EQ(app->doc.count(kPoint), 5);
    EXPECT_EQ(app->doc.number(1).name.str(), "AB");
    EXPECT_EQ(app->doc.step(6).swapSolutions, kTrue);
    EXPECT_FALSE(app.platform.surf.callsOf("cls").empty());
    EXPECT_EQ(app.platform.beeps, 0);
    EXPECT_EQ(app->currentMode(), mode::kStandard);
}

TEST(ConstructionFile, LoadEndsAPendingCommandFirst) {
    ScratchDir dir;
    TestApp app;
    const std::string path = dir.file("sample.zyl");
    ASSERT_TRUE(saveConstructionFile(*sampleFigure(), path).ok);
    app->menu("mnuPnewFreeP");  // placing a free point: a step is pending
    ASSERT_EQ(app->currentMode(), mode::kPlacePoint);
    EXPECT_TRUE(loadPath(*app, path));
    // Loading pops the pending command's mode, leaving only the standard mode.
    EXPECT_EQ(app->modes.top(), 1);
    EXPECT_EQ(app->currentMode(), mode::kStandard);
    EXPECT_EQ(app->doc.stepCount, 8);
    EXPECT_EQ(app->doc.count(kPoint), 5);
}

TEST(ConstructionFile, SaveLeavesAPendingStepOutOfTheFile) {
    ScratchDir dir;
    TestApp app;
    app->menu("mnuPnewFreeP");
    newPointByMouse(*app, 1, 2);  // one point placed, the next one pending
    // The pending point is already counted, making two points.
    ASSERT_EQ(app->doc.count(kPoint), 2);
    const std::string path = dir.file("one.zyl");
    app.platform.saveAnswers.push_back(path);
    EXPECT_TRUE(menuSave(*app));
    auto back = std::make_unique<Construction>();
    ASSERT_TRUE(loadConstructionFile(path, *back).ok);
    // The saved file holds only the placed step and its point.
    EXPECT_EQ(back->stepCount, 1);
    EXPECT_EQ(back->count(kPoint), 1);
    EXPECT_EQ(back->point(1).x, 1);
}

TEST(ConstructionFile, PathParts) {
    // Both slash kinds and a drive colon end the directory part; a path with none of them has an
    // empty directory part and is its own file name.
    EXPECT_EQ(fileNamePart("/home/u/figs/a.zyl"), "a.zyl");
    EXPECT_EQ(fileNamePart("C:\\figs\\b.zyl"), "b.zyl");
    EXPECT_EQ(fileNamePart("C:c.zyl"), "c.zyl");
    EXPECT_EQ(fileNamePart("untitled"), "untitled");
    EXPECT_EQ(directoryPart("/home/u/figs/a.zyl"), "/home/u/figs/");
    EXPECT_EQ(directoryPart("C:\\figs\\b.zyl"), "C:\\figs\\");
    EXPECT_EQ(directoryPart("untitled"), "");
}

}  // namespace
}  // namespace zylen

namespace zylen {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Matches are counted without overlap, because the search resumes after the end of each match.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The data view of a loaded figure lists every step with its slots and a
// record for every object the counts name, and runs to its end.
void expectDataViewOfTheWholeFigure(const Construction& doc, const std::string& text) {
    // Each step's input and output lines appear once.
    EXPECT_EQ(occurrences(text, "\r\nin : "), static_cast<std::size_t>(doc.stepCount));
    EXPECT_EQ(occurrences(text, "\r\nout: "), static_cast<std::size_t>(doc.stepCount));
    std::size_t objects = 0;
    for (int kind = kNumber; kind <= kCircle; ++kind) objects += static_cast<std::size_t>(doc.count(kind));
    // One name line per object of every kind, from numbers to circles.
    EXPECT_EQ(occurrences(text, "\r\n名前     : "), objects);
    // The view must end with its closing line, so it was not cut short.
    EXPECT_TRUE(text.ends_with("\r\n以上\r\n"));
}

// Mutated example files: whatever the loader accepts must recompute, draw and
// be written again without harm (run it under the sanitizers to see harm).
TEST(ConstructionFile, MutatedFilesEitherLoadOrAreRefusedWithoutHarm) {
    ScratchDir dir;
    const std::string path = dir.file("mutated.zyl");
    std::mt19937 rng(11);
    int accepted = 0;
    // Each example file in the examples folder gets 60 mutated variants from one shared seed.
    for (const auto& entry : fs::directory_iterator(testing::examplePath(""))) {
        if (entry.path().extension() != ".zyl") continue;
        const std::vector<std::string> lines = linesOf(readBytes(entry.path().string()));
        for (int round = 0; round < 60; ++round) {
            std::vector<std::string> mutated = lines;
            const std::size_t at = rng() % mutated.size();
            switch (rng() % 4) {
                // Deleting a line shifts every later record by one.
                case 0: mutated.erase(mutated.begin() + static_cast<long>(at)); break;
                // A copy of a random line is inserted at the chosen position.
                case 1: mutated.insert(mutated.begin() + static_cast<long>(at), mutated[rng() % mutated.size()]); break;
                case 2: {
                    // A small integer in place of one field: other kinds, other indices, other codes' slots.
                    std::string& line = mutated[at];
                    const std::size_t comma = line.find(',');
                    const std::string value = std::to_string(static_cast<int>(rng() % 40) - 5);
                    // Either the first field is replaced, which replaces the whole line when it
                    // has no comma, or everything after the first comma is; the value is an
                    // integer from -5 to 34.
                    line = comma == std::string::npos || rng() % 2 ? value + line.substr(std::min(comma, line.size()))
                                                                   : line.substr(0, comma + 1) + value;
                    break;
                }
                default: {
                    static const char* const kCodes[] = {"\"PC2\"", "\"CALC\"", "\"L3\"", "\"LH2\"", "\"PBND\"", "\"NA3M\"", "\"C4\""};
                    // A different operation code makes the step's slots be read against another
                    // operation's inputs and outputs.
                    mutated[at] = kCodes[rng() % std::size(kCodes)];
                    break;
                }
            }
            SCOPED_TRACE(entry.path().filename().string() + " round " + std::to_string(round));
            TestApp app;
            writeBytes(path, joinLines(mutated));
            // A refused file passes this round; only accepted ones are checked further.
            if (!loadPath(*app, path)) continue;
            ++accepted;
            // No infinite or NaN coordinate may reach the drawing surface.
            EXPECT_FALSE(app.platform.surf.nonFiniteSeen);
            expectDataViewOfTheWholeFigure(app->doc, constructionText(app->doc, path));
            auto again = std::make_unique<Construction>();
            // The accepted figure must write a text that reads again.
            EXPECT_TRUE(readConstructionText(constructionFileText(app->doc), *again).ok);
        }
    }
    // More than 50 accepted mutations overall make sure the checks above were actually reached.
    EXPECT_GT(accepted, 50);
}

}  // namespace
}  // namespace zylen
