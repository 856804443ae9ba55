#include "persistence/construction_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "model/decimal_conversion.hpp"
#include "model/number_text.hpp"
#include "persistence/file_io.hpp"

// Text fields are written between double quotes. A double quote inside a text
// is written twice (""), and a line break inside a text is kept as it is, inside
// the quotes, so a quoted field may run over several lines of the file; the
// reader reads up to the closing quote. A number's name and formula share one
// field, "name@formula": an at sign inside the name or the formula is written
// twice (@@), so the first single at sign is the separator.

namespace zylen {

namespace {

constexpr std::size_t kLargestFile = 16u << 20;  // far above any real figure; keeps garbage out of memory

const char* const kReadOnlyMessage =
    "上書しようとしたファイルは読み取り専用なので,上書できません。ファイル名を変えて,保存し直してください。";

// ---------------------------------------------------------------- writing

// Magnitudes beyond 1e300 or below 1e-300 mean nothing in a figure; writing
// them as 1e300 and 0 keeps every written text readable (no overflow, no
// subnormal) and a second save identical to the first.
constexpr double kLargestWritten = 1e300;
constexpr double kSmallestWritten = 1e-300;

std::string realText(double value) {
    if (!std::isfinite(value) || std::fabs(value) < kSmallestWritten) value = 0;
    if (value > kLargestWritten) value = kLargestWritten;
    if (value < -kLargestWritten) value = -kLargestWritten;
    std::string text = numberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

std::string intText(int value) { return std::to_string(value); }

std::string doubledAt(std::string_view text) {
    std::string out;
    for (char c : text) {
        out.push_back(c);
        if (c == '@') out.push_back('@');
    }
    return out;
}

std::string quotedField(std::string_view text) {
    text = trimRight(text);
    std::string out = "\"";
    for (char c : text) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    out.push_back('"');
    return out;
}

class Writer {
public:
    void line(const std::string& text) {
        out_ += text;
        out_ += "\r\n";
    }
    void line(int value) { line(intText(value)); }
    void pair(int a, int b) { line(intText(a) + "," + intText(b)); }
    void realPair(double a, double b) { line(realText(a) + "," + realText(b)); }
    void real(double value) { line(realText(value)); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

int clampedCount(int value, int largest) { return value < 0 ? 0 : (value > largest ? largest : value); }

// ---------------------------------------------------------------- reading

struct ReadError {
    std::string reason;
    std::size_t offset = 0;  // how far the reader got: the better of two attempts is reported
};

struct Field {
    std::string text;
    bool quoted = false;
};

// Blanks and tabs around a field do not belong to it.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A field's text quoted in a reason: only short plain texts, so that a message
// stays one readable line whatever the file holds.
std::string echo(std::string_view text) {
    if (text.size() > 24) return {};
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return {};
    return "（" + std::string(text) + "）";
}

std::string lineLabel(int line) { return std::to_string(line) + "行目: "; }

class Reader {
public:
    explicit Reader(std::string_view bytes) : text_(bytes) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark from an editor
    }

    std::size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ >= text_.size(); }

    [[noreturn]] void fail(const std::string& reason) const { throw ReadError{lineLabel(line_) + reason, pos_}; }

    // The fields of the next line that holds any; blank lines are passed over.
    std::vector<Field> record(const std::string& what) {
        skipBlankLines();
        if (atEnd()) throw ReadError{"ファイルが途中で終わっています（" + what + "）。", pos_};
        recordLine_ = line_;
        std::vector<Field> fields;
        for (;;) {
            fields.push_back(field());
            skipBlanks();
            if (atEnd()) break;
            const char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == '\r' || c == '\n') {
                lineEnd();
                break;
            }
            fail(what + "の区切りが正しくありません。");
        }
        return fields;
    }

    // The fields of the next line, which must number `count`.
    std::vector<Field> record(const std::string& what, std::size_t count) {
        std::vector<Field> fields = record(what);
        if (fields.size() != count) failAtRecord(what + "の項目の数が正しくありません。");
        return fields;
    }

    [[noreturn]] void failAtRecord(const std::string& reason) const {
        throw ReadError{lineLabel(recordLine_) + reason, pos_};
    }
    int recordLine() const { return recordLine_; }

    // A whole line as it stands, without its line end (the REV section).
    std::string_view wholeLine() {
        const std::size_t start = pos_;
        while (!atEnd() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        const std::string_view whole = text_.substr(start, pos_ - start);
        if (!atEnd()) lineEnd();
        return whole;
    }

private:
    void skipBlanks() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    void lineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }
    void skipBlankLines() {
        for (;;) {
            std::size_t p = pos_;
            while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t')) ++p;
            if (p < text_.size() && (text_[p] == '\r' || text_[p] == '\n')) {
                pos_ = p;
                lineEnd();
                continue;
            }
            if (p >= text_.size()) pos_ = p;
            return;
        }
    }
    Field field() {
        skipBlanks();
        Field f;
        if (!atEnd() && text_[pos_] == '"') {
            f.quoted = true;
            ++pos_;
            for (;;) {
                if (atEnd()) throw ReadError{"ファイルが引用符の中で終わっています。", pos_};
                const char c = text_[pos_];
                if (c == '"') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                        f.text.push_back('"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
                f.text.push_back(c);
                ++pos_;
            }
            return f;
        }
        const std::size_t start = pos_;
        while (!atEnd() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        f.text = std::string(trimBlanks(text_.substr(start, pos_ - start)));
        return f;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int recordLine_ = 1;
};

// Any decimal form: "1", "-1", ".5", "1.", "+2", "1.5E-05", "1e20"; no hex, no inf or nan.
std::optional<double> decimalValue(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // Read the same whatever locale the window toolkit has set.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    // Too small to hold reads as zero; too large is refused.
    const std::optional<double> value = readDecimal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

class ConstructionReader {
public:
    ConstructionReader(std::string_view bytes, Construction& doc, bool newerLayout)
        : in_(bytes), doc_(doc), newerLayout_(newerLayout) {}

    void read() {
        allocateConstruction(doc_);
        readSteps();
        readCounts();
        checkReferences();
        readNumbers();
        readPoints();
        readLines();
        readCircles();
        readSolutionSwaps();
    }

private:
    struct PendingRef {
        ObjectRef* slot;
        int line;
    };

    double real(const Field& f, const std::string& what) {
        if (f.quoted) in_.failAtRecord(what + "が数値ではありません。");
        const std::optional<double> value = decimalValue(f.text);
        if (!value) in_.failAtRecord(what + "が数値ではありません" + echo(f.text) + "。");
        return *value;
    }
    int16 integer(const Field& f, const std::string& what, int lowest = -32768, int highest = 32767) {
        const double value = real(f, what);
        if (value != std::floor(value)) in_.failAtRecord(what + "が整数ではありません" + echo(f.text) + "。");
        if (value < lowest || value > highest)
            in_.failAtRecord(what + echo(f.text) + "が範囲外です（" + std::to_string(lowest) + "～" +
                             std::to_string(highest) + "）。");
        return static_cast<int16>(value);
    }
    double realLine(const std::string& what) { return real(in_.record(what, 1)[0], what); }
    int16 intLine(const std::string& what, int lowest = -32768, int highest = 32767) {
        return integer(in_.record(what, 1)[0], what, lowest, highest);
    }
    std::string textLine(const std::string& what) { return in_.record(what, 1)[0].text; }

    void readSteps() {
        const int16 n = intLine("作図手続き数", 0, kMaxSteps);
        doc_.stepCount = n;
        for (int s = 1; s <= n; ++s) {
            // A longer code is cut to its first five characters (and then
            // usually names no operation, so the step does nothing).
            setStepCode(doc_.step(s), textLine("操作コード"));
        }
        for (int pass = 0; pass < 2; ++pass) {
            const std::string what = pass == 0 ? "入力" : "出力";
            for (int s = 1; s <= n; ++s) {
                for (int slot = 1; slot <= 5; ++slot) {
                    const std::vector<Field> f = in_.record(what, 2);
                    ObjectRef& ref = pass == 0 ? doc_.step(s).inputs[slot] : doc_.step(s).outputs[slot];
                    ref.index = integer(f[1], what + "の番号", 0, kCapacity);
                    // A composite command's own step keeps the placeholder of
                    // its parameter (or of a number to choose), never filled.
                    const int16 kind = integer(f[0], what + "の種類");
                    const bool placeholder = ref.index == 0 && (kind == kNumberToChoose || kind == kParameterToGive);
                    ref.kind = placeholder ? int16{kNumber} : integer(f[0], what + "の種類", kNumber, kCircle);
                    pending_.push_back({&ref, in_.recordLine()});
                }
            }
        }
    }

    void readCounts() {
        for (int k = 0; k < kCountSlots; ++k) {
            const int16 count = intLine("対象の数", 0, kCapacity);
            // Indices 4..10 are unused and always zero.
            doc_.counts[static_cast<std::size_t>(k)] = k <= kCircle ? count : 0;
        }
    }

    void checkReferences() {
        for (const PendingRef& p : pending_) {
            const ObjectRef ref = *p.slot;
            const bool empty = ref.kind == kNumber && ref.index == 0;
            if (!empty && (ref.index < 1 || ref.index > doc_.count(ref.kind))) {
                throw ReadError{lineLabel(p.line) + "参照（種類 " + std::to_string(ref.kind) + "、番号 " +
                                    std::to_string(ref.index) + "）の対象がありません。",
                                in_.offset()};
            }
        }
    }

    void readNumbers() {
        for (int i = 1; i <= doc_.count(kNumber); ++i) {
            NumberRecord& r = doc_.number(i);
            const std::vector<Field> f = in_.record("数", 3);
            r.value = real(f[0], "数の値");
            r.check = integer(f[1], "数のチェック");
            splitNameAndFormula(f[2].text, r);
            if (newerLayout_) r.independent = intLine("数の独立/従属");
        }
    }

    // "name@formula": the first single at sign separates; "@@" stands for one at sign;
    // the formula ends at a further single at sign.
    static void splitNameAndFormula(std::string_view text, NumberRecord& r) {
        std::string parts[2];
        int part = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '@') {
                if (i + 1 < text.size() && text[i + 1] == '@') {
                    parts[part].push_back('@');
                    ++i;
                    continue;
                }
                if (part == 1) break;
                part = 1;
                continue;
            }
            parts[part].push_back(text[i]);
        }
        r.name = parts[0];
        r.formula = parts[1];
    }

    // Codes 0..7 are offered by the dialogs, 8..15 are drawn too; others would ask for a message at every drawing.
    int16 colour(const std::string& what) { return intLine(what, 0, 15); }

    void readPoints() {
        for (int i = 1; i <= doc_.count(kPoint); ++i) {
            PointRecord& r = doc_.point(i);
            std::vector<Field> f = in_.record("点の座標", 2);
            r.x = real(f[0], "点の座標");
            r.y = real(f[1], "点の座標");
            r.color = colour("点の色");
            r.locusColor = colour("点の軌跡の色");
            r.check = intLine("点のチェック");
            r.marker = intLine("点の種類");
            r.independence = intLine("点の独立/従属");
            f = in_.record("点の束縛", 2);
            r.bindingKind = integer(f[0], "束縛の種類", kFree, kOnCircle);
            // The target may name no object (a cancelled binding keeps an old one); it stays in the table.
            r.bindingTarget = integer(f[1], "束縛番号", 0, kCapacity);
            r.parameter = realLine("点のパラメータ");
            r.name = textLine("点の名前");
        }
    }

    void readLines() {
        for (int i = 1; i <= doc_.count(kLine); ++i) {
            LineRecord& r = doc_.line(i);
            std::vector<Field> f = in_.record("直線の座標", 2);
            r.x1 = real(f[0], "直線の座標");
            r.y1 = real(f[1], "直線の座標");
            f = in_.record("直線の座標", 2);
            r.x2 = real(f[0], "直線の座標");
            r.y2 = real(f[1], "直線の座標");
            r.check = intLine("直線のチェック");
            r.lineKind = intLine("直線の種類", kStraight, kReverseRay);
            f = in_.record("直線の方向", 2);
            r.dirX = real(f[0], "直線の方向");
            r.dirY = real(f[1], "直線の方向");
            r.color = colour("直線の色");
            r.locusColor = colour("直線の軌跡の色");
            r.name = textLine("直線の名前");
        }
    }

    void readCircles() {
        for (int i = 1; i <= doc_.count(kCircle); ++i) {
            CircleRecord& r = doc_.circle(i);
            const std::vector<Field> f = in_.record("円の中心", 2);
            r.cx = real(f[0], "円の中心");
            r.cy = real(f[1], "円の中心");
            r.radius = realLine("円の半径");
            r.check = intLine("円のチェック");
            r.color = colour("円の色");
            r.locusColor = colour("円の軌跡の色");
            r.name = textLine("円の名前");
        }
    }

    void readSolutionSwaps() {
        while (!in_.atEnd()) {
            const std::string_view whole = in_.wholeLine();
            const std::size_t eq = whole.find('=');
            if (eq == std::string_view::npos) continue;
            const std::string key = normalizeCode(trimBlanks(whole.substr(0, eq)));
            if (key != "REV") continue;
            const std::optional<double> step = decimalValue(whole.substr(eq + 1));
            // Numbers that name no step are ignored, as are other lines.
            if (!step || *step != std::floor(*step) || *step < 1 || *step > doc_.stepCount) continue;
            doc_.step(static_cast<int>(*step)).swapSolutions = kTrue;
        }
    }

    Reader in_;
    Construction& doc_;
    bool newerLayout_;
    std::vector<PendingRef> pending_;
};

bool isBlankText(std::string_view bytes) {
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

FileOutcome failure(std::string reason) {
    FileOutcome outcome;
    outcome.reason = std::move(reason);
    return outcome;
}

}  // namespace

std::string constructionFileText(const Construction& doc) {
    Writer w;
    const int n = clampedCount(doc.stepCount, kMaxSteps);
    w.line(n);
    for (int s = 1; s <= n; ++s) w.line(quotedField(doc.step(s).code.view()));
    for (int s = 1; s <= n; ++s)
        for (int slot = 1; slot <= 5; ++slot) w.pair(doc.step(s).inputs[slot].kind, doc.step(s).inputs[slot].index);
    for (int s = 1; s <= n; ++s)
        for (int slot = 1; slot <= 5; ++slot) w.pair(doc.step(s).outputs[slot].kind, doc.step(s).outputs[slot].index);
    for (int k = 0; k < kCountSlots; ++k) w.line(doc.counts[static_cast<std::size_t>(k)]);

    for (int i = 1; i <= clampedCount(doc.count(kNumber), kCapacity); ++i) {
        const NumberRecord& r = doc.number(i);
        w.line(realText(r.value) + "," + intText(r.check) + "," +
               quotedField(doubledAt(r.name.view()) + "@" + doubledAt(r.formula.view())));
        w.line(r.independent);
    }
    for (int i = 1; i <= clampedCount(doc.count(kPoint), kCapacity); ++i) {
        const PointRecord& r = doc.point(i);
        w.realPair(r.x, r.y);
        w.line(r.color);
        w.line(r.locusColor);
        w.line(r.check);
        w.line(r.marker);
        w.line(r.independence);
        w.pair(r.bindingKind, r.bindingTarget);
        w.real(r.parameter);
        w.line(quotedField(r.name.view()));
    }
    for (int i = 1; i <= clampedCount(doc.count(kLine), kCapacity); ++i) {
        const LineRecord& r = doc.line(i);
        w.realPair(r.x1, r.y1);
        w.realPair(r.x2, r.y2);
        w.line(r.check);
        w.line(r.lineKind);
        w.realPair(r.dirX, r.dirY);
        w.line(r.color);
        w.line(r.locusColor);
        w.line(quotedField(r.name.view()));
    }
    for (int i = 1; i <= clampedCount(doc.count(kCircle), kCapacity); ++i) {
        const CircleRecord& r = doc.circle(i);
        w.realPair(r.cx, r.cy);
        w.real(r.radius);
        w.line(r.check);
        w.line(r.color);
        w.line(r.locusColor);
        w.line(quotedField(r.name.view()));
    }
    for (int s = 1; s <= n; ++s)
        if (doc.step(s).swapSolutions != 0) w.line("REV=" + intText(s));
    return w.take();
}

FileOutcome readConstructionText(std::string_view bytes, Construction& into) {
    if (isBlankText(bytes)) {
        allocateConstruction(into);
        return failure("ファイルが空です。");
    }
    // The newer layout first; a file that does not read so is tried as the older
    // layout (numbers without their `independent` line). When both fail, the
    // attempt that got further explains best what is wrong.
    ReadError newerError;
    try {
        ConstructionReader(bytes, into, true).read();
        FileOutcome outcome;
        outcome.ok = true;
        return outcome;
    } catch (const ReadError& e) {
        newerError = e;
    }
    try {
        ConstructionReader(bytes, into, false).read();
        FileOutcome outcome;
        outcome.ok = true;
        outcome.usedOlderLayout = true;
        return outcome;
    } catch (const ReadError& olderError) {
        allocateConstruction(into);
        return failure(olderError.offset > newerError.offset ? olderError.reason : newerError.reason);
    }
}

FileOutcome loadConstructionFile(const std::string& path, Construction& into) {
    const FileRead file = readRegularFile(path, kLargestFile);
    if (!file.ok) return failure(file.reason);
    return readConstructionText(file.bytes, into);
}

FileOutcome saveConstructionFile(const Construction& doc, const std::string& path, const FileSystemCalls& calls) {
    const std::string text = constructionFileText(doc);
    {
        // Never write a file that would not load again.
        auto check = std::make_unique<Construction>();
        const FileOutcome readBack = readConstructionText(text, *check);
        if (!readBack.ok) return failure("図の内容に誤りがあります（" + readBack.reason + "）");
    }
    const FileWrite written = writeFileDurably(path, text, calls);
    FileOutcome outcome;
    outcome.ok = written.ok;
    outcome.readOnly = written.readOnly;
    outcome.reason = written.readOnly ? kReadOnlyMessage : written.reason;
    return outcome;
}

std::string fileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string directoryPart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

}  // namespace zylen
