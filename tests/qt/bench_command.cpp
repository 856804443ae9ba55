// `zylen --bench`: its arguments, a short run on an example that really drags
// and draws, the failures it reports, and a run of the program without a display.
#include <QProcess>
#include <QtTest>
#include <sstream>

#include "qt/bench_command.hpp"
#include "shell/cli.hpp"

using namespace zylen;
using namespace zylen::qt;

namespace {

// The trailing slash lets each test append a bare file name; ZYLEN_SOURCE_DIR is a string literal,
// so the two literals join at compile time.
const std::string kExamples = ZYLEN_SOURCE_DIR "/examples/";

// Parses with the real parser and keeps whatever it printed, so a test can check both the refusal
// (an empty optional) and the usage text; pass no `err` when the messages do not matter.
std::optional<DragBenchOptions> parse(const std::vector<std::string>& arguments, std::string* err = nullptr) {
    std::ostringstream messages;
    auto options = parseDragBenchArguments(arguments, messages);
    if (err) *err = messages.str();
    return options;
}

}  // namespace

class BenchCommandTest : public QObject {
    Q_OBJECT
private slots:
    // With only a file name every option keeps its default: 10000 steps, point 0, 800x600 pixels
    // and 5 runs.
    void argumentsAreRead() {
        const auto defaults = parse({"a.zyl"});
        QVERIFY(defaults);
        QCOMPARE(defaults->file, std::string("a.zyl"));
        QCOMPARE(defaults->steps, 10000);
        QCOMPARE(defaults->point, 0);
        QCOMPARE(defaults->width, 800);
        QCOMPARE(defaults->height, 600);
        QCOMPARE(defaults->runs, 5);

        // Options may come before and after the file; "320x200" is split at the x into width 320
        // and height 200.
        const auto given = parse({"--steps", "50", "--size", "320x200", "b.zyl", "--point", "3", "--runs", "2"});
        QVERIFY(given);
        QCOMPARE(given->file, std::string("b.zyl"));
        QCOMPARE(given->steps, 50);
        QCOMPARE(given->point, 3);
        QCOMPARE(given->width, 320);
        QCOMPARE(given->height, 200);
        QCOMPARE(given->runs, 2);
    }

    void wrongArgumentsAreRefusedWithTheUsage() {
        // Each case breaks one rule: no file, two files, an option without its value, zero steps,
        // a number with trailing letters, point 31, a size without its x, a zero width, negative
        // runs and an unknown option.
        const std::vector<std::vector<std::string>> wrong = {
            {},
            {"a.zyl", "b.zyl"},
            {"a.zyl", "--steps"},
            {"a.zyl", "--steps", "0"},
            {"a.zyl", "--steps", "12x"},
            {"a.zyl", "--point", "31"},
            {"a.zyl", "--size", "800"},
            {"a.zyl", "--size", "0x600"},
            {"a.zyl", "--runs", "-1"},
            {"a.zyl", "--fast"},
        };
        for (const auto& arguments : wrong) {
            std::string err;
            QVERIFY(!parse(arguments, &err));
            // Each refusal must also print the usage line; QVERIFY2 shows what was printed when it
            // does not.
            QVERIFY2(err.find("usage: zylen --bench FILE") != std::string::npos, err.c_str());
        }
    }

    // Point stays 0 here, and the report below gives the point that was actually dragged.
    void aShortRunDragsAndDraws() {
        DragBenchOptions options;
        options.file = kExamples + "triangle-centres.zyl";
        options.steps = 40;
        options.runs = 3;
        options.width = 400;
        options.height = 300;
        std::ostringstream err;
        const auto report = runDragBench(options, err);
        QVERIFY2(report, err.str().c_str());
        QCOMPARE(report->options.point, 1);  // A, the first free point
        // The counts are in the order numbers, points, lines, circles, the same order as the
        // "objects" field of the JSON.
        QCOMPARE(report->objects, (std::array<int, 4>{3, 9, 6, 4}));
        QCOMPARE(report->constructionSteps, 20);
        // With 40 steps a single pass redraws 40 times.
        QCOMPARE(report->passCount, 1);
        QCOMPARE(report->redrawsPerPass, 40);
        // Each timing must be positive and ordered min <= median <= max.
        for (const TimingSummary* t : {&report->dragStep, &report->replay, &report->redraw}) {
            QVERIFY(t->min > 0);
            QVERIFY(t->min <= t->median && t->median <= t->max);
        }
        // A drag step replays and draws: it costs more than the replay alone.
        QVERIFY(report->dragStep.median > report->replay.median);

        const std::string json = dragBenchJson(*report);
        // The JSON must fit on one line, so each run of the program prints exactly one line.
        QCOMPARE(json.find('\n'), std::string::npos);
        // The objects field is also checked for its key order, since the whole object is matched
        // as one string.
        for (const char* field : {"\"file\":", "\"steps\":40", "\"point\":1", "\"size\":\"400x300\"", "\"runs\":3",
                                  "\"objects\":{\"numbers\":3,\"points\":9,\"lines\":6,\"circles\":4}",
                                  "\"constructionSteps\":20", "\"dragStepMicroseconds\":{\"median\":",
                                  "\"replayMicroseconds\":{", "\"redrawMicroseconds\":{"})
            QVERIFY2(json.find(field) != std::string::npos, field);
    }

    // A default report with only the file name set; the backslash and both quotes must be escaped,
    // so dir\a "b".zyl is written as "dir\\a \"b\".zyl".
    void aFileNameIsWrittenAsJsonText() {
        DragBenchReport report;
        report.options.file = "dir\\a \"b\".zyl";
        const std::string json = dragBenchJson(report);
        QVERIFY(json.find("\"file\":\"dir\\\\a \\\"b\\\".zyl\"") != std::string::npos);
    }

    void failuresAreReported() {
        struct Case {
            std::string file;
            int point;
            const char* message;
        };
        const Case cases[] = {
            {kExamples + "no-such-file.zyl", 0, "no-such-file.zyl"},
            {kExamples + "triangle-centres.zyl", 4, "point 4 cannot be dragged"},  // the circumcentre
            {kExamples + "triangle-centres.zyl", 12, "point 12 cannot be dragged"},
        };
        // Each case goes through the whole command, which must return kExitFailed, print nothing
        // on standard output and name the problem on the error stream.
        for (const Case& c : cases) {
            std::ostringstream out, err;
            std::vector<std::string> arguments{c.file, "--steps", "5", "--runs", "1"};
            // With point 0 the option is left out, so the missing file is reported with the
            // default point.
            if (c.point != 0) {
                arguments.push_back("--point");
                arguments.push_back(std::to_string(c.point));
            }
            QCOMPARE(dragBenchCommand(arguments, out, err), kExitFailed);
            QVERIFY(out.str().empty());
            QVERIFY2(err.str().find(c.message) != std::string::npos, err.str().c_str());
        }
    }

    // The program itself, with no display to connect to.
    void theProgramRunsWithoutADisplay() {
        const QString program = QStringLiteral(ZYLEN_BINARY_DIR "/zylen");
        // The test is skipped, not failed, when only the tests were built.
        if (!QFile::exists(program)) QSKIP("the zylen program is not built");
        QProcess process;
        // All three variables are removed, so the child can neither reach a display nor inherit a
        // platform choice from the test's own environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--bench"), QString::fromStdString(kExamples + "triangle-centres.zyl"),
                                QStringLiteral("--steps"), QStringLiteral("20"), QStringLiteral("--runs"),
                                QStringLiteral("1")});
        // waitForFinished returns false when the 60000 ms (one minute) run out, which fails the
        // test.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), kExitOk);
        const QByteArray out = process.readAllStandardOutput();
        // Standard output must be exactly the JSON object and its newline, with nothing printed
        // before or after it.
        QVERIFY2(out.startsWith("{\"file\":") && out.endsWith("}\n"), out.constData());
        QCOMPARE(out.count('\n'), 1);
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(BenchCommandTest)
#include "bench_command.moc"
