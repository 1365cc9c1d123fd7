// The start-up baseline: the least a Qt Widgets program does to put a frameless, always-on-top strip on screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.resize(378, 76); // the ruler's default size: 5670 x 1134 twips at 15 twips per pixel
    window.show();
    return app.exec();
}
