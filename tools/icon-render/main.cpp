// velvox-icon-render SVG OUTDIR SIZE...: writes OUTDIR/<size>x<size>/apps/<name>.png for each size,
// the SVG drawn on a transparent square. Exit code 1 when the SVG cannot be read or a PNG written.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // arguments() yields the program name, the SVG path, the output folder and then one or more
    // sizes, so fewer than four entries is a usage error.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fputs("usage: velvox-icon-render SVG OUTDIR SIZE...\n", stderr);
        return 1;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "velvox-icon-render: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // completeBaseName drops only the last suffix, so "app.icon.svg" produces "app.icon.png".
    const QString name = QFileInfo(args.at(1)).completeBaseName();
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        // A size that is not a positive integer ends the run with code 1 and no message. PNGs for
        // earlier sizes are already written by then.
        if (!ok || size <= 0)
            return 1;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // Both %2 take the size: OUTDIR "out" with size 48 gives "out/48x48/apps", and mkpath
        // creates any missing parent folders.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (!QDir().mkpath(folder)
            || !image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "velvox-icon-render: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}
