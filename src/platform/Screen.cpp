#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <utility>

namespace platform {

namespace {
std::optional<ScreenMetrics> &overridden()
{
    static std::optional<ScreenMetrics> value;
    return value;
}
} // namespace

ScreenMetrics screen()
{
    if (overridden())
        return *overridden();
    ScreenMetrics m;
    const QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return m;
    const qreal dpiX = s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
    m.twipsPerPixelX = static_cast<float>(1440.0 / dpiX);
    m.twipsPerPixelY = static_cast<float>(1440.0 / dpiY);
    m.widthTwips = static_cast<float>(s->geometry().width() * static_cast<double>(m.twipsPerPixelX));
    m.heightTwips = static_cast<float>(s->geometry().height() * static_cast<double>(m.twipsPerPixelY));
    return m;
}

ScreenOverride::ScreenOverride(const ScreenMetrics &metrics) : m_previous(std::exchange(overridden(), metrics)) {}

ScreenOverride::~ScreenOverride()
{
    overridden() = m_previous;
}

QFont windowFont(QFont font)
{
    font.setPointSizeF(8.25);
    return font;
}

} // namespace platform
