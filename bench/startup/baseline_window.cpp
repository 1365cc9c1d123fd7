// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baselines: the least a Qt Widgets program does to put a frameless, always-on-top strip on
// screen, and with the argument "numbers" the same strip with the numbers 0 to 10 drawn on it, the least
// a ruler's first frame needs (a font and its glyphs).
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

class Numbers final : public QWidget {
public:
    Numbers() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFont small = font();
        small.setPointSizeF(8.25);
        setFont(small);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        for (int i = 0; i <= 10; ++i)
            painter.drawText(QPointF(4 + i * (width() - 16) / 10.0, height() / 2.0), QString::number(i));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const bool numbers = argc > 1 && std::strcmp(argv[1], "numbers") == 0;
    QApplication app(argc, argv);
    // Only the window shown is made: the bare one must not pay for the other's font.
    const std::unique_ptr<QWidget> window(
        numbers ? new Numbers : new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    window->resize(378, 76); // the ruler's default size: 5670 x 1134 twips at 15 twips per pixel
    window->show();
    return app.exec();
}
