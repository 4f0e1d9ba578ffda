/*
 * Checks the button texts that Qt itself supplies, read from real dialogs while they are open. One
 * test starts the program with a configured language, may switch it through the settings dialog,
 * and compares the texts of a question box and a file dialog. The other uses QtTranslation alone,
 * first with a folder that has no usable file and then with the real translation. A modal dialog
 * blocks its caller, so whenModalShown() must be called before the dialog is opened: it only
 * queues the check.
 */
#include "config/qttranslation.h"
#include "platform/services.h"
#include "platform/widgets/desktopservices.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/startedwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Qt's own words (the question boxes' buttons, the file dialog) follow the program's language.
class TestQtTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void qtSpeaksTheProgramsLanguage_data();
    void qtSpeaksTheProgramsLanguage();
    void withoutTheTranslationQtStaysEnglish_data();
    void withoutTheTranslationQtStaysEnglish();
};

namespace {

// Runs `whileOpen` on the modal dialog once it shows; the dialog is closed afterwards whatever
// `whileOpen` did, so that a failed check cannot hang the test.
void whenModalShown(QObject *context, std::function<void(QDialog *)> whileOpen)
{
    // The timer fires once an event loop runs, which is the loop of the dialog the caller opens
    // next. The function is captured by value because whenModalShown() has returned by then.
    QTimer::singleShot(0, context, [whileOpen] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        // The check may close the dialog and so lead to its deletion; the QPointer is null in that
        // case and the test below does not touch it.
        const QPointer<QDialog> modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        whileOpen(modal);
        if (modal && modal->isVisible())
            modal->reject();
    });
}

struct Question
{
    QString yes;
    QString no;
    bool answer = true;
};

// Asks a question through the program's own message boxes, as its commands do, and answers No.
Question askAQuestion(QObject *context)
{
    // Capturing a local by reference works because question() does not return before the box is
    // closed, and the check runs while it is open.
    Question shown;
    whenModalShown(context, [&shown](QDialog *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        // This assigns a whole Question, so `answer` goes back to its default of true. The result
        // of question() is stored later and therefore stands.
        shown = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
        box->button(QMessageBox::No)->click();
    });
    shown.answer = Services::messageBoxes().question(QStringLiteral("Bestätigung"), QStringLiteral("Weiter?"));
    return shown;
}

QString fileDialogCancel(QObject *context)
{
    QString shown;
    // Nothing is clicked here; whenModalShown() rejects the dialog after the text has been read.
    // The button box is found only in Qt's own file dialog, not in a native one.
    whenModalShown(context, [&shown](QDialog *modal) {
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        shown = buttons->button(QDialogButtonBox::Cancel)->text();
    });
    Services::fileDialogs().openFileName(QStringLiteral("Datei"), QDir::tempPath(), QStringLiteral("Alle (*)"));
    return shown;
}

} // namespace

// The services are set for the whole process. QtTest calls cleanup() after a failed check too, so
// the ones a test installed do not reach the next.
void TestQtTranslation::cleanup()
{
    Services::setMessageBoxes(nullptr);
    Services::setFileDialogs(nullptr);
    Services::setShell(nullptr);
}

void TestQtTranslation::qtSpeaksTheProgramsLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("switchLanguage");
    // A question box's Yes and No, the file dialog's Cancel: the German ones Qt's translation's own.
    QTest::addColumn<QStringList>("words");
    // The words stand in the order in which the test reads them: Yes, No, Cancel. The ampersand
    // marks the access key. Rows that switch expect the language chosen last.
    const QStringList german{"&Ja", "&Nein", "Abbrechen"};
    const QStringList english{"&Yes", "&No", "Cancel"};
    QTest::newRow("German") << QByteArray("German") << false << german;
    QTest::newRow("English") << QByteArray("English") << false << english;
    QTest::newRow("German, then English chosen") << QByteArray("German") << true << english;
    QTest::newRow("English, then German chosen") << QByteArray("English") << true << german;
}

void TestQtTranslation::qtSpeaksTheProgramsLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, switchLanguage);
    QFETCH(QStringList, words);
    StartedWindow program;
    // The language is read from the configuration at the start, so the file has to be written
    // before start().
    program.install.writeConfig("[General]\r\nLanguage=" + language
                                + "\r\n[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    QVERIFY(program.start());
    TForm1 *form = program.form;
    if (switchLanguage) {
        const char *other = language == "German" ? "RadioButtonKonfigurationAllgemeinesSpracheEnglisch"
                                                 : "RadioButtonKonfigurationAllgemeinesSpracheDeutsch";
        appWindows().dialog<TOKBottomDlgKonfiguration>()->findChild<QRadioButton *>(QLatin1String(other))->click();
        form->settingsController().ButtonGlobalWriteKonfigClick();
    }
    // Checked before the real message boxes are installed, since `boxes` records only what goes
    // through the test's own.
    QCOMPARE(program.boxes->shown.size(), 0);
    // The program's own message boxes and file dialogs, not the tests' stand-ins.
    DesktopServices::install(form);

    const Question question = askAQuestion(this);
    QVERIFY(!question.answer);
    QCOMPARE((QStringList{question.yes, question.no, fileDialogCancel(this)}), words);
}

void TestQtTranslation::withoutTheTranslationQtStaysEnglish_data()
{
    QTest::addColumn<QByteArray>("file"); // what lies in the translations folder as qtbase_de.qm
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not a translation") << QByteArray("not a translation");
}

void TestQtTranslation::withoutTheTranslationQtStaysEnglish()
{
    QFETCH(QByteArray, file);
    QTemporaryDir folder;
    if (!file.isEmpty())
        writeFile(folder.filePath(QStringLiteral("qtbase_de.qm")), file);
    // The pattern matches any text that is not empty, so a warning about the missing or broken
    // file fails the test: falling back to English has to be silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QtTranslation translation(folder.path());
    translation.follow(true);
    QVERIFY(!translation.isGerman());
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

    // The real translation beside it goes in, and out again.
    QtTranslation real;
    // The first object still exists at this point, so its failed attempt must not keep the real
    // translation from taking effect.
    real.follow(true);
    QVERIFY(real.isGerman());
    QMessageBox german(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                       QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(german.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    real.follow(false);
    QMessageBox english(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(english.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
