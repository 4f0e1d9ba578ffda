#include "app/widgets/colorbox.h"
#include "app/widgets/colorconvert.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "platform/services.h"
#include "platform/widgets/busycursor.h"
#include "platform/widgets/desktopservices.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

// The file and colour dialogs are window-modal to the main window: an alarm window, which has
// no parent, stays usable while one is open, and every argument and result is kept.
class TestWindowModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void alarmWindowWorksWhileADialogIsOpen_data();
    void alarmWindowWorksWhileADialogIsOpen();
    void fileDialogsKeepTheirArgumentsAndResults_data();
    void fileDialogsKeepTheirArgumentsAndResults();
    void colourDialogKeepsItsColourAndResult_data();
    void colourDialogKeepsItsColourAndResult();
    void waitingWindowShowsTheOrdinaryPointer_data();
    void waitingWindowShowsTheOrdinaryPointer();
    void dialogBelongsToItsOpenerAndGivesTheKeysBack_data();
    void dialogBelongsToItsOpenerAndGivesTheKeysBack();
    void focusADialogGaveInItsOpenerStays();

private:
    // Opens the dialog of `which` the way the program does and returns when it was closed.
    void openDialog(const QString &which);
    // Runs `whileOpen` from the dialog's own event loop once it is shown; it must close it.
    void whenModalShown(std::function<void(QDialog *)> whileOpen);

    QTemporaryDir m_dir;
    QWidget *m_main = nullptr;
    ColorBox *m_colorBox = nullptr;
    QLineEdit *m_edit = nullptr;
    QString m_chosenFile;
};

namespace {

const quint32 kRed = 0x0000FF; // clRed as blue-green-red

Alarm anAlarm()
{
    Alarm a;
    a.target.kind = AlarmKind::Date;
    a.target.topic = QStringLiteral("Zahnarzt");
    a.dayKey = QStringLiteral("06.05.2024");
    a.text = QStringLiteral("Termin: Zahnarzt");
    return a;
}

// Clicks a button the way the window system does, so that Qt's modality decides whether the
// click arrives.
void clickThroughWindowSystem(QAbstractButton *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

} // namespace

void TestWindowModal::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestWindowModal::init()
{
    m_main = new QWidget;
    m_main->setObjectName(QStringLiteral("Form1"));
    auto *layout = new QVBoxLayout(m_main);
    m_colorBox = new ColorBox(m_main);
    layout->addWidget(m_colorBox);
    m_edit = new QLineEdit(m_main);
    layout->addWidget(m_edit);
    m_main->resize(300, 200);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    DesktopServices::install(m_main);
    m_chosenFile.clear();
}

void TestWindowModal::cleanup()
{
    BusyCursor::hide();
    delete m_main;
    m_main = nullptr;
    Services::setMessageBoxes(nullptr);
    Services::setFileDialogs(nullptr);
    Services::setShell(nullptr);
}

void TestWindowModal::openDialog(const QString &which)
{
    if (which == QLatin1String("open")) {
        m_chosenFile = Services::fileDialogs().openFileName(QStringLiteral("Zurücksichern"), m_dir.path(),
                                                            QStringLiteral("Datenbank (*.dtb);;Alle (*)"));
    } else if (which == QLatin1String("save")) {
        m_chosenFile =
            Services::fileDialogs().saveFileName(QStringLiteral("Sichern"), m_dir.filePath(QStringLiteral("a.dtb")),
                                                 QStringLiteral("Datenbank (*.dtb);;Alle (*)"));
    } else if (which == QLatin1String("notice")) {
        Services::messageBoxes().notice(QStringLiteral("Hinweis"));
    } else if (which == QLatin1String("question")) {
        Services::messageBoxes().question(QStringLiteral("Bestätigung"), QStringLiteral("Weiter?"));
    } else {
        // The user picks the custom entry with the keyboard.
        m_colorBox->setSelected(kRed);
        m_colorBox->setFocus();
        QTest::keyClick(m_colorBox, Qt::Key_Home);
    }
}

void TestWindowModal::whenModalShown(std::function<void(QDialog *)> whileOpen)
{
    QTimer::singleShot(0, this, [whileOpen] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        const QPointer<QDialog> modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        whileOpen(modal);
        // A failed check returns early: the dialog must not stay open and hang the test.
        if (modal && modal->isVisible())
            modal->reject();
    });
}

void TestWindowModal::alarmWindowWorksWhileADialogIsOpen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("className");
    QTest::newRow("open file dialog (restore)") << "open"
                                                << "QFileDialog";
    QTest::newRow("save file dialog (backup)") << "save"
                                               << "QFileDialog";
    QTest::newRow("colour dialog") << "colour"
                                   << "QColorDialog";
}

void TestWindowModal::alarmWindowWorksWhileADialogIsOpen()
{
    QFETCH(QString, dialog);
    QFETCH(QString, className);
    TestSoundPlayer sound;
    int opened = 0;
    AlarmWindows windows(
        m_main, sound, [] { return QString(); }, [&opened](const AlarmTarget &) { ++opened; });
    windows.openAlarmWindow(anAlarm());
    TOKBottomDlgAlarmAnzeige *alarm = windows.windows().back().get();
    QVERIFY(QTest::qWaitForWindowExposed(alarm));
    auto *open = alarm->findChild<QPushButton *>(QStringLiteral("ButtonAlarmAnzeigeOeffnen"));
    QVERIFY(open);

    bool ranWhileOpen = false;
    whenModalShown([&](QDialog *modal) {
        ranWhileOpen = true;
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), className);
        clickThroughWindowSystem(open);
        QTRY_VERIFY(!alarm->isVisible());
        QCOMPARE(opened, 1);
        QCOMPARE(modal->windowModality(), Qt::WindowModal);
        QCOMPARE(modal->parentWidget(), m_main);
        modal->reject();
    });
    openDialog(dialog);

    QVERIFY(ranWhileOpen);
    QVERIFY(!alarm->isVisible());
    QCOMPARE(opened, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWindowModal::fileDialogsKeepTheirArgumentsAndResults_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("accept");
    QTest::newRow("open, chosen") << "open" << true;
    QTest::newRow("open, cancelled") << "open" << false;
    QTest::newRow("save, chosen") << "save" << true;
    QTest::newRow("save, cancelled") << "save" << false;
}

void TestWindowModal::fileDialogsKeepTheirArgumentsAndResults()
{
    QFETCH(QString, dialog);
    QFETCH(bool, accept);
    const bool opening = dialog == QLatin1String("open");
    const QString existing = m_dir.filePath(QStringLiteral("sicherung.dtb"));
    writeFile(existing, "x");
    const QString chosen = opening ? existing : m_dir.filePath(QStringLiteral("neu.dtb"));

    whenModalShown([&](QDialog *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), opening ? QStringLiteral("Zurücksichern") : QStringLiteral("Sichern"));
        QCOMPARE(files->directory().absolutePath(), QDir(m_dir.path()).absolutePath());
        QCOMPARE(files->nameFilters(), (QStringList{"Datenbank (*.dtb)", "Alle (*)"}));
        QCOMPARE(files->acceptMode(), opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        QCOMPARE(files->fileMode(), opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        QCOMPARE(files->options(), QFileDialog::Options());
        if (!opening) // the proposed name is selected
            QCOMPARE(files->selectedFiles(), QStringList{m_dir.filePath(QStringLiteral("a.dtb"))});
        if (accept) {
            files->selectFile(chosen);
            modal->accept(); // as the dialog's own button does
        } else {
            modal->reject();
        }
    });
    openDialog(dialog);
    QCOMPARE(m_chosenFile, accept ? chosen : QString());
}

void TestWindowModal::colourDialogKeepsItsColourAndResult_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestWindowModal::colourDialogKeepsItsColourAndResult()
{
    QFETCH(bool, accept);
    const QColor custom(0x12, 0x34, 0x56); // none of the named colours
    bool shown = false;
    whenModalShown([&](QDialog *modal) {
        shown = true;
        auto *colours = qobject_cast<QColorDialog *>(modal);
        QVERIFY(colours);
        // The custom entry's colour is the starting point; none was chosen before: black.
        QCOMPARE(colours->currentColor(), ColorConvert::toQColor(0));
        QCOMPARE(colours->options(), QColorDialog::ColorDialogOptions());
        if (accept) {
            colours->setCurrentColor(custom);
            modal->accept();
        } else {
            modal->reject();
        }
    });
    openDialog(QStringLiteral("colour"));
    QVERIFY(shown);
    if (accept) {
        QCOMPARE(m_colorBox->currentIndex(), ColorBox::kCustomIndex);
        QCOMPARE(m_colorBox->selected(), ColorConvert::fromQColor(custom));
    } else {
        QCOMPARE(m_colorBox->selected(), kRed); // the previous choice stands
    }
}

void TestWindowModal::waitingWindowShowsTheOrdinaryPointer_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("bracketClosedMeanwhile");
    for (const char *dialog : {"notice", "question", "open", "colour"}) {
        QTest::addRow("%s", dialog) << QString::fromLatin1(dialog) << false;
        // A command of an alarm window, whose bracket does not nest, ends the busy time meanwhile.
        QTest::addRow("%s, a command's bracket closed meanwhile", dialog) << QString::fromLatin1(dialog) << true;
    }
}

// A busy command that waits for the user (a question, a file or colour dialog) shows the ordinary
// pointer while it waits, and the busy one again when it goes on.
void TestWindowModal::waitingWindowShowsTheOrdinaryPointer()
{
    QFETCH(QString, dialog);
    QFETCH(bool, bracketClosedMeanwhile);
    BusyCursor::show();
    QCOMPARE(overridePointer(), int(Qt::WaitCursor));
    int whileWaiting = -2;
    whenModalShown([&](QDialog *modal) {
        whileWaiting = overridePointer();
        if (bracketClosedMeanwhile)
            BusyCursor::hide();
        modal->reject();
    });
    openDialog(dialog);
    QCOMPARE(whileWaiting, -1);
    QCOMPARE(overridePointer(), bracketClosedMeanwhile ? -1 : int(Qt::WaitCursor));
    BusyCursor::hide();
    QCOMPARE(overridePointer(), -1);
}

void TestWindowModal::dialogBelongsToItsOpenerAndGivesTheKeysBack_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("fromADialog");
    for (const char *dialog : {"open", "save", "notice"}) {
        QTest::addRow("%s from the main window", dialog) << QString::fromLatin1(dialog) << false;
        // As the mail window's "Datei hinzufügen" or a notice it gives.
        QTest::addRow("%s from a dialog of the main window", dialog) << QString::fromLatin1(dialog) << true;
    }
}

// A dialog is the child of the window it is opened from and blocks that window while it is open;
// accepted by keyboard, it gives the keys back to the control the user was in.
void TestWindowModal::dialogBelongsToItsOpenerAndGivesTheKeysBack()
{
    QFETCH(QString, dialog);
    QFETCH(bool, fromADialog);
    QDialog mailWindow(m_main);
    auto *mailEdit = new QLineEdit(&mailWindow);
    (new QVBoxLayout(&mailWindow))->addWidget(mailEdit);
    QWidget *opener = fromADialog ? static_cast<QWidget *>(&mailWindow) : m_main;
    QLineEdit *typedIn = fromADialog ? mailEdit : m_edit;

    QWidget *parentWhileOpen = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    const auto openFromTheOpener = [&] {
        QTRY_COMPARE(QApplication::activeWindow(), opener);
        typedIn->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), typedIn);
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() && QApplication::activeModalWidget() != opener);
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(modal);
            parentWhileOpen = modal->parentWidget();
            modality = modal->windowModality();
            modal->done(QDialog::Accepted);
        });
        openDialog(dialog);
        QTRY_COMPARE(QApplication::activeWindow(), opener);
        QTRY_COMPARE(QApplication::focusWidget(), typedIn);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        QCOMPARE(typedIn->text(), QStringLiteral("ab"));
    };
    if (fromADialog) {
        QTimer::singleShot(0, this, [&] {
            openFromTheOpener();
            mailWindow.accept();
        });
        DesktopServices::execWindowModal(mailWindow);
        QCOMPARE(mailWindow.parentWidget(), m_main);
    } else {
        openFromTheOpener();
    }
    QCOMPARE(parentWhileOpen, opener);
    QCOMPARE(modality, Qt::WindowModal);
}

// A dialog whose command gives the focus to another control of the window behind (a search's
// take-over selects the record and focuses the list) leaves it there.
void TestWindowModal::focusADialogGaveInItsOpenerStays()
{
    m_edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    QDialog search(m_main);
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(QApplication::activeModalWidget(), &search);
        m_colorBox->setFocus();
        search.accept();
    });
    DesktopServices::execWindowModal(search);
    QTRY_COMPARE(QApplication::activeWindow(), m_main);
    QTRY_COMPARE(QApplication::focusWidget(), m_colorBox);
}

QTEST_MAIN(TestWindowModal)
#include "tst_windowmodal.moc"
