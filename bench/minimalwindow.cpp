// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a main
// window and then a dialog titled as the program's event-check result.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pendrel"));
    window.setCentralWidget(new QLabel(QStringLiteral("Kontakte")));
    window.resize(1000, 700);
    window.show();

    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Ereignis-Check"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Heute")));
    QTimer::singleShot(0, &dialog, &QDialog::show);
    return app.exec();
}
