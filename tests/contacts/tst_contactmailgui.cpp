#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using F = ContactRecord::Field;

namespace {

using RecordRows::contactLine;

} // namespace

// The contact's clipboard texts and e-mail from the contacts view: what the handlers take from
// the panel and the list, their status texts and the mail they prepare.
class TestContactMailGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and around each data row, so changes
    // to settings and selection are made on a new window every time.
    void init();
    void cleanup();
    void fullTextWithRenamedCaption();
    void addressText();
    void noSelection_data();
    void noSelection();
    void mailAddressButtonsNeedNoSelection();
    void mailThroughTheDesktopProgram();
    void mailThroughTheMailWindow();
    void mailWindowButtonsKeepTheKeys_data();
    void mailWindowButtonsKeepTheKeys();

private:
    TForm1 *form() { return s->form; }
    ContactsView *view() { return s->form->contactsView(); }
    QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    // The main window's focus widget: a modal window just closed may still hold the activation.
    bool focusOnList() { return form()->focusWidget() == form()->findChild<QTableView *>("JvListViewKontakte"); }

    std::unique_ptr<StartedWindow> s;
};

void TestContactMailGui::init()
{
    s = std::make_unique<StartedWindow>();
    // The file has to exist before start, which loads the contacts. The first contact fills nearly
    // every field the texts use, while the second has only a business address.
    writeFile(s->install.dataDir + "contacts.dtb",
              contactLine("Muster",
                          {{F::Firstname, "Anna"},
                           {F::Salutation, "Frau"},
                           {F::Street, "Hauptstr. 1"},
                           {F::PostalCode, "70173"},
                           {F::City, "Stuttgart"},
                           {F::EMailPrivate, "anna@x.de"},
                           {F::EMailBusiness, "a.m@y.de"},
                           {F::Birthday, "1970-05-03"},
                           {F::Notes, "eins~zwei~drei"},
                           {F::Categories, "~Privat~~Verwandtschaft~"}})
                  + contactLine("Zweiter", {{F::EMailBusiness, "z@y.de"}}));
    QVERIFY(s->start());
}

void TestContactMailGui::cleanup()
{
    // Taking the window out of the member destroys it at the end of this function, even when the
    // check below fails and returns early. Otherwise the old window would live on until init had
    // already built the next one.
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

void TestContactMailGui::fullTextWithRenamedCaption()
{
    view()->table().setSelectedIndex(0);
    // The renamed column must appear as the label in the copied text, while the business address
    // keeps its usual label.
    view()->table().setColumnCaption(F::EMailPrivate, "Mail privat");
    view()->JvImgBtnKontakteCacheClick();
    // Stored values are rewritten for reading: 1970-05-03 becomes 03.05.1970, the tildes in the
    // notes become line breaks and ~Privat~~Verwandtschaft~ becomes a list with commas.
    const QString expected = "Frau\nAnna Muster\nHauptstr. 1\n70173 Stuttgart\nMail privat: anna@x.de\n"
                             "E-Mail (gesch.): a.m@y.de\nGeburtstag: 03.05.1970\nSonstiges:\neins\nzwei\n"
                             "drei\nKategorie: Privat, Verwandtschaft\n";
    QCOMPARE(clipboardText(), expected);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The clipboard carries the same text a second time as HTML, with br tags for the line breaks.
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().startsWith("Frau<br>Anna Muster<br>"));
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt erfolgreich in die Zwischenablage kopiert!"));
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(focusOnList());
}

void TestContactMailGui::addressText()
{
    view()->table().setSelectedIndex(0);
    view()->JvImgBtnKontakteCacheAdresseClick();
    // Unlike the full text, the address has an empty line between street and city.
    QCOMPARE(clipboardText(), QStringLiteral("Frau\nAnna Muster\nHauptstr. 1\n\n70173 Stuttgart\n"));
    QCOMPARE(form()->statusText(), QStringLiteral("Adressdaten erfolgreich in die Zwischenablage kopiert!"));
}

void TestContactMailGui::noSelection_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("full text") << 0;
    QTest::newRow("address") << 1;
    QTest::newRow("e-mail") << 2;
}

void TestContactMailGui::noSelection()
{
    QFETCH(int, command);
    view()->table().setSelectedIndex(-1);
    // Known values go into the status line and the clipboard first, so the checks below can tell
    // that a refused command left both alone. The clipboard is shared and may still hold text from
    // an earlier test.
    form()->setStatusText("vorher");
    QGuiApplication::clipboard()->setText("unverändert");
    if (command == 0)
        view()->JvImgBtnKontakteCacheClick();
    else if (command == 1)
        view()->JvImgBtnKontakteCacheAdresseClick();
    else
        view()->JvImgBtnKontakteEMailSchreibenClick();
    QCOMPARE(s->boxes->texts(), QStringList{form()->messages()[Msg::NoContactSelected]});
    QCOMPARE(form()->statusText(), QStringLiteral("vorher"));
    QCOMPARE(clipboardText(), QStringLiteral("unverändert"));
}

void TestContactMailGui::mailAddressButtonsNeedNoSelection()
{
    // Selecting and then deselecting leaves the list without a current contact. The address is
    // typed in afterwards, so the button can only have it from the edit field and not from a
    // stored row.
    view()->table().setSelectedIndex(0);
    view()->table().setSelectedIndex(-1);
    form()->findChild<QLineEdit *>("EditKontakteGeschaeftlichEMail")->setText("typed@y.de");
    view()->ButtonKontakteCacheEMailGeschClick();
    QCOMPARE(clipboardText(), QStringLiteral("typed@y.de"));
    QCOMPARE(form()->statusText(), QStringLiteral("E-Mail-Adresse erfolgreich in Zwischenablage kopiert!"));
    QVERIFY(s->boxes->texts().isEmpty());
}

void TestContactMailGui::mailThroughTheDesktopProgram()
{
    // Must exist before the click: it catches the address that would otherwise be opened on the
    // desktop.
    TestShell shell;
    KonfigurationControls &settings = form()->konfigurationControls();
    settings.ExternalStandardMailProgram = true;
    settings.MailAddressesCC = "cc@x.de";
    settings.MailAddressesBCC = "b c@x.de";
    view()->table().setSelectedIndex(0);
    form()->setStatusText("vorher");
    view()->JvImgBtnKontakteEMailSchreibenClick();
    // Both addresses of the contact go in, the private one first, joined by a comma. The space in
    // the blind copy address becomes %20, while @ stays as it is. Subject and body are present but
    // empty.
    QCOMPARE(shell.opened, QStringList{"mailto:anna@x.de,a.m@y.de?cc=cc@x.de&bcc=b%20c@x.de&subject=&body="});
    QCOMPARE(form()->statusText(), QStringLiteral("vorher"));
}

void TestContactMailGui::mailThroughTheMailWindow()
{
    KonfigurationControls &settings = form()->konfigurationControls();
    settings.ExternalStandardMailProgram = false;
    settings.MailAddressesCC = "cc@x.de";
    settings.MailAddressesBCC = "bcc@x.de";
    // The window is filled with an attachment and a subject beforehand. Both must be gone when the
    // command shows it, so nothing from an earlier mail gets into the new one.
    TFormGeburtstagsMailIntern *window = appWindows().dialog<TFormGeburtstagsMailIntern>();
    QTemporaryDir files;
    writeFile(files.filePath("alt.txt"), "alt");
    // Queues the path that the file dialog returns, so it has to come before the click that opens
    // the dialog.
    s->dialogs->answers << files.filePath("alt.txt");
    window->ButtonGeburtstagsMailInternDateiHinzufuegenClick();
    window->findChild<QLineEdit *>("LabeledEditGeburtstagsMailInternBetreff")->setText("alt");

    TestDialogAnswerer answerer({"FormGeburtstagsMailIntern"});
    QString statusMeanwhile;
    QStringList fields;
    // Runs while the click handler is still waiting for the dialog. It only collects values,
    // because a failing QCOMPARE would return from the lambda before reject and leave the dialog
    // open.
    answerer.onShown = [&](QDialog *dialog) {
        statusMeanwhile = form()->statusText();
        for (const char *name :
             {"LabeledEditGeburtstagsMailInternAn", "LabeledEditGeburtstagsMailInternKopie",
              "LabeledEditGeburtstagsMailInternBlindkopie", "LabeledEditGeburtstagsMailInternBetreff"})
            fields << dialog->findChild<QLineEdit *>(name)->text();
        fields << dialog->windowTitle()
               << dialog->findChild<QPlainTextEdit *>("MemoGeburtstagsMailInternBody")->toPlainText();
        dialog->reject();
    };
    // Zweiter has no private address, so the recipient is the business address alone, without a
    // leading comma.
    view()->table().setSelectedIndex(1);
    view()->JvImgBtnKontakteEMailSchreibenClick();
    QCOMPARE(statusMeanwhile, QStringLiteral("E-Mail schreiben!"));
    // The order follows the collecting above: recipient, copy, blind copy, subject, window title,
    // body.
    QCOMPARE(fields, QStringList({"z@y.de", "cc@x.de", "bcc@x.de", "", "E-Mail", ""}));
    QVERIFY(window->attachments().isEmpty());
    QCOMPARE(form()->statusText(), QStringLiteral("!"));
    QVERIFY(focusOnList());
}

void TestContactMailGui::mailWindowButtonsKeepTheKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Datei hinzufügen") << "ButtonGeburtstagsMailInternDateiHinzufuegen";
    QTest::newRow("Datei löschen") << "ButtonGeburtstagsMailInternDateiLoeschen";
    QTest::newRow("Mail-Konfiguration") << "ButtonGeburtstagsMailInternKonfiguration";
}

// A button of the mail window pressed with the keyboard locks the buttons while its command runs
// (a file or the settings dialog is open): the keys come back to that button, not to "An:".
void TestContactMailGui::mailWindowButtonsKeepTheKeys()
{
    QFETCH(QString, button);
    form()->konfigurationControls().ExternalStandardMailProgram = false;
    QTemporaryDir files;
    writeFile(files.filePath("brief.txt"), "x");
    // Only the button that adds a file uses this answer, and only the configuration button opens
    // the settings dialog; both are prepared for every row.
    s->dialogs->answers << files.filePath("brief.txt");
    TestDialogAnswerer settingsDialog({"OKBottomDlgKonfiguration"});
    TestDialogAnswerer mailWindow({"FormGeburtstagsMailIntern"});
    QWidget *focusAfter = nullptr;
    mailWindow.onShown = [&](QDialog *dialog) {
        auto *pressed = dialog->findChild<QPushButton *>(button);
        pressed->setFocus();
        // The key click returns only after the button's command has finished, so the focus read
        // next is the one left after the buttons were unlocked. Qt takes the focus from a widget
        // that is disabled, so it has to be given back.
        QTest::keyClick(pressed, Qt::Key_Space);
        focusAfter = dialog->focusWidget();
        dialog->reject();
    };
    view()->table().setSelectedIndex(0);
    view()->JvImgBtnKontakteEMailSchreibenClick();
    // Still null if the mail window never appeared or no widget in it had the focus. The name is
    // read after the dialog was rejected, which relies on the window outliving its closing.
    QVERIFY(focusAfter);
    QCOMPARE(focusAfter->objectName(), button);
}

// The clipboard and the widgets need a full application object, which the guiless variant does not
// create.
QTEST_MAIN(TestContactMailGui)
#include "tst_contactmailgui.moc"
