// The window program's command line: a file opened at start-up, and pictures
// exported as well-formed SVG and as PNG with the figure's pixels.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <sstream>

#include "persistence/construction_file.hpp"
#include "qt/export_command.hpp"
#include "qt/startup.hpp"
#include "shell/cli.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

const QColor kBackground(192, 192, 192);
const std::string kExamples = ZYLEN_SOURCE_DIR "/examples/";

struct Outcome {
    int status = -1;
    std::string out, err;
};

Outcome exportPictureOf(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    Outcome r;
    r.status = exportCommand(arguments, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct SvgCounts {
    int lines = 0, circles = 0;
    QStringList texts;
};

// Reads the whole document; fails the test when it is not well-formed XML.
SvgCounts readSvg(const QString& path) {
    SvgCounts counts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open %s", qPrintable(path));
        return counts;
    }
    QXmlStreamReader xml(&file);
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (root) {
            if (xml.name() != QLatin1String("svg") || xml.namespaceUri() != QLatin1String("http://www.w3.org/2000/svg"))
                qWarning("root element %s", qPrintable(xml.name().toString()));
            root = false;
        }
        if (xml.name() == QLatin1String("line")) ++counts.lines;
        if (xml.name() == QLatin1String("circle")) ++counts.circles;
        if (xml.name() == QLatin1String("text"))
            counts.texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    if (xml.hasError()) {
        qWarning("%s: %s at line %lld", qPrintable(path), qPrintable(xml.errorString()),
                 static_cast<long long>(xml.lineNumber()));
        counts.lines = counts.circles = -1;
    }
    return counts;
}

// Pixel of a world point in an exported picture of w x h pixels: the window's
// mapping, (w - 1) * scale units over the w columns, origin at the centre.
QPoint pixelOf(double x, double y, int w, int h, double scale) {
    const double halfWidth = (w - 1) * scale / 2, halfHeight = (h - 1) * scale / 2;
    return QPointF((x + halfWidth) * w / (2 * halfWidth), (halfHeight - y) * h / (2 * halfHeight)).toPoint();
}

int inkNear(const QImage& image, QPoint c, int radius) {
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) != kBackground) ++n;
        }
    return n;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void fileIsOpenedAtStartUp() {
        WindowFixture f;
        // A path relative to the working folder becomes the whole path, as the dialog gives it.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QString::fromStdString(kExamples)));
        const bool loaded = openStartupFile(*f.window, "triangle-centres.zyl");
        QDir::setCurrent(before);
        QVERIFY(loaded);
        QVERIFY(f.messages.empty());
        QCOMPARE(f.app().currentFile, kExamples + "triangle-centres.zyl");
        QCOMPARE(f.window->windowTitle(), QStringLiteral("[triangle-centres.zyl] Zylen / Win 0.2.8"));
        QCOMPARE(f.panel(2), QStringLiteral("triangle-centres.zyl"));
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(f.app().doc.count(kPoint), 9);
        QCOMPARE(f.app().doc.count(kCircle), 4);
        // Drawn at once: the segment AB and the points A and B.
        QVERIFY(f.pixelAt(0.5, -2.5) != kBackground);
        QVERIFY(f.pixelAt(-5, -3) != kBackground);
        QVERIFY(f.pixelAt(6, -2) != kBackground);
        // A click into the window now starts dragging, not loading.
        f.click(-5, -3);
        QCOMPARE(f.openDialogs, 0);
    }

    void startUpAsTheProgramDoesIt() {
        // Shown, then loaded at once, before any event is handled: the window
        // is already sized and the figure is drawn over its whole client area.
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindow window;
        window.show();
        QVERIFY(openStartupFile(window, kExamples + "euler-line.zyl"));
        const App& app = window.app();
        QCOMPARE(app.view.pixelWidth, window.canvas()->width());
        QCOMPARE(app.view.pixelHeight, window.canvas()->height());
        QVERIFY(window.canvas()->width() > 100);
        const Construction& doc = app.doc;
        QVERIFY(doc.count(kPoint) >= 3);
        const QtSurface& s = window.surface();
        for (int i = 1; i <= 3; ++i) {
            const QPoint p = (s.toPixel(doc.point(i).x, doc.point(i).y) * s.image().devicePixelRatio()).toPoint();
            QVERIFY2(inkNear(s.image(), p, 2) > 0, doc.point(i).name.str().c_str());
        }
    }

    void unreadableFileLeavesTheWindowEmpty() {
        const std::string missing = kExamples + "no-such-figure.zyl";
        const std::string notAFigure = ZYLEN_SOURCE_DIR "/packaging/zylen.svg";
        for (const std::string& path : {missing, notAFigure}) {
            WindowFixture f;
            QVERIFY(!openStartupFile(*f.window, path));
            QCOMPARE(f.messages.size(), std::size_t{1});
            QVERIFY2(f.messages[0].rfind("ファイルを読み込めませんでした。", 0) == 0, f.messages[0].c_str());
            QCOMPARE(f.app().doc.count(kPoint), 0);
            QCOMPARE(f.app().currentFile, std::string("untitled"));
            QCOMPARE(f.window->windowTitle(), QStringLiteral("[untitled] Zylen / Win 0.2.8"));
            QCOMPARE(f.modes(), (std::vector<int>{2}));
        }
    }

    void theFileArgumentReachesTheStartUp() {
        const char* argv[] = {"zylen", "-style", "fusion", "figure.zyl", nullptr};
        std::ostringstream out, err;
        QVERIFY(!runCommandLine(4, argv, out, err).has_value());
        QCOMPARE(fileToOpen(4, argv), std::optional<std::string>("figure.zyl"));
    }

    void svgIsWellFormedWithTheFiguresElements() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string example = kExamples + "triangle-centres.zyl";
        const QString plain = dir.filePath("figure.svg"), grid = dir.filePath("grid.svg");
        QCOMPARE(exportPictureOf({example, plain.toStdString()}).status, kExitOk);
        QCOMPARE(exportPictureOf({example, grid.toStdString(), "--axes", "--size", "401x301"}).status, kExitOk);

        // Six lines and four circles; A, B, C and I are dots, D to H crosses;
        // A, B and C can be dragged: a disc each.
        const SvgCounts a = readSvg(plain);
        QCOMPARE(a.lines, 6 + 5 * 2);
        QCOMPARE(a.circles, 4 + 4 + 3);
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) QVERIFY2(a.texts.contains(name), name);
        QVERIFY(a.texts.contains(QStringLiteral(" 2:∠ABC =  50.")));
        // The grid over 401 x 301 pixels at the standard scale: x = -10 .. 10,
        // y = -7 .. 7, and the two axes.
        const SvgCounts b = readSvg(grid);
        QCOMPARE(b.lines, a.lines + 21 + 15 + 2);
        QCOMPARE(b.circles, a.circles);

        // Names with markup characters and Japanese text stay well-formed, as UTF-8.
        HeadlessPlatform platform;
        auto named = std::make_unique<App>(platform);
        named->start();
        QVERIFY(loadPath(*named, example));
        setName(named->doc, {kPoint, 2}, "点\"<B>&");
        const QString file = dir.filePath("named.zyl");
        QVERIFY(saveConstructionFile(named->doc, file.toStdString()).ok);
        const QString svg = dir.filePath("named.svg");
        QCOMPARE(exportPictureOf({file.toStdString(), svg.toStdString()}).status, kExitOk);
        const SvgCounts c = readSvg(svg);
        QCOMPARE(c.lines, a.lines);
        QVERIFY(c.texts.contains(QStringLiteral("点\"<B>&")));
    }

    void pngHasTheFiguresPixels() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string example = kExamples + "triangle-centres.zyl";
        const QString path = dir.filePath("figure.PNG");
        const Outcome r = exportPictureOf({example, path.toStdString(), "--size", "400x320", "--scale", "0.04"});
        QCOMPARE(r.status, kExitOk);
        QVERIFY(r.err.empty() && r.out.empty());
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), QSize(400, 320));

        const auto at = [&](double x, double y) { return pixelOf(x, y, 400, 320, 0.04); };
        // The free points, the middle of the segment AB, the top of the circumcircle.
        for (const QPoint p : {at(-5, -3), at(6, -2), at(0, 4), at(0.5, -2.5), at(0.4167, -1.5833 + 5.5989)})
            QVERIFY2(inkNear(image, p, 1) > 0, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Far from every object: the background.
        QCOMPARE(image.pixelColor(at(-6, 5.5)), kBackground);
        QCOMPARE(image.pixelColor(at(6, -5)), kBackground);
        // Antialiased: the slanted lines leave shades between black and the background.
        QSet<QRgb> shades;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) shades.insert(image.pixel(x, y));
        QVERIFY2(shades.size() > 8, qPrintable(QString::number(shades.size())));
    }

    void wrongExportsGiveAStatus() {
        QTemporaryDir dir;
        const std::string example = kExamples + "triangle-centres.zyl";
        const Outcome usage = exportPictureOf({example, dir.filePath("a.gif").toStdString()});
        QCOMPARE(usage.status, kExitUsage);
        const Outcome missing = exportPictureOf({example + ".missing", dir.filePath("a.png").toStdString()});
        QCOMPARE(missing.status, kExitFailed);
        QVERIFY(!QFile::exists(dir.filePath("a.png")));
        QCOMPARE(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line.moc"
