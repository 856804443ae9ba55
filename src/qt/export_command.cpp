#include "qt/export_command.hpp"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <memory>

#include "model/visible_text.hpp"
#include "qt/qt_surface.hpp"
#include "qt/startup.hpp"
#include "shell/cli.hpp"

namespace zylen::qt {

namespace {
// A script reads the command's own one-line failures on stderr; the toolkit's
// notes about the environment (no runtime folder, no session) are not for it.
void keepSevereMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, text);
}
}  // namespace

int writePngPicture(const ExportRequest& request, std::ostream& err) {
    int argc = 1;
    char name[] = "zylen";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        // No display needed: the picture is drawn into an image only.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(keepSevereMessages);
        application = std::make_unique<QGuiApplication>(argc, argv);
        useCNumbers();
    }
    QtSurface surface;
    surface.resize(request.width, request.height, 1.0);
    if (!drawExportedFigure(surface, request, err)) return kExitFailed;
    surface.flush();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(surface.image())) {
        err << "zylen: " << visibleText(request.out) << ": " << writer.errorString().toStdString() << '\n';
        return kExitFailed;
    }
    return writePictureFile(request.out, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                            err)
               ? kExitOk
               : kExitFailed;
}

int exportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return exportPicture(arguments, out, err, writePngPicture);
}

}  // namespace zylen::qt
