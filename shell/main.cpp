#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("tillhost");
    QMainWindow window;
    window.setObjectName("frmMainMenu");
    window.setWindowTitle("tillhost");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
