#include "resources/Icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

// The resource lives in a static library, so nothing would pull its registration into the executable;
// naming the initialiser here links it in wherever the icon is used. Q_INIT_RESOURCE declares a global
// function, so this stays outside any namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(tesmar);
}

namespace {
// Beyond the drawn sizes the picture is rendered from the drawing, not scaled up from 64 pixels.
constexpr int kLargeSize = 256;
} // namespace

QIcon appIcon()
{
    initIconResource();
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/tesmar-%1.png").arg(size), QSize(size, size));
    QSvgRenderer drawing(QStringLiteral(":/icons/tesmar.svg"));
    if (drawing.isValid()) {
        QImage large(kLargeSize, kLargeSize, QImage::Format_ARGB32_Premultiplied);
        large.fill(Qt::transparent);
        QPainter painter(&large);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(large));
    }
    return icon;
}
