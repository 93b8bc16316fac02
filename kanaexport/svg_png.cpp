#include "kanaexport/svg_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "formlib/savefile.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns that a console run has no runtime folder,
// which rendering does not need; every other message goes on as before.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

void WriteSvgAsPng(const std::string& svg, const std::string& path) {
    // Fonts need a GUI application; a console program has none, and no display.
    std::unique_ptr<QGuiApplication> app;
    static int argc = 1;
    static char name[] = "kanaexport";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(&QuietHandler);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previousHandler);
    }
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid()) throw std::runtime_error(path + ": the picture cannot be rendered");
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error(path + ": PNG encoding failed");
    SaveBytesToFile(path, std::string_view(bytes.constData(), bytes.size()));
}
