// The anchor of the start benchmarks: an empty Qt Widgets window with the title given, shown
// until the benchmark ends the process.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
