#include "app/widgets/windowparts.h"
#include "contacts/contactrecord.h"
#include "support/portableinstall.h"
#include "contacts/widgets/contactsview.h"
#include "support/startedwindow.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using F = ContactRecord::Field;

namespace {

// A data-file line: the caption and the given fields, the rest empty.
QByteArray line(const QByteArray &lastName, std::initializer_list<std::pair<F, QByteArray>> fields = {})
{
    QList<QByteArray> parts(ContactRecord::FieldCount);
    parts[0] = lastName;
    for (const auto &[field, value] : fields)
        parts[field] = value;
    return parts.join('|') + "\r\n";
}

} // namespace

class TestContactCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadShowsTheFileAndSelectsTheFirstRow();
    void newContactsStandAtTheEnd();
    void copyLeavesThePhotoAndFollowsItsSource();
    void copyWithoutSelection();
    void deleteSelectsTheRowBefore_data();
    void deleteSelectsTheRowBefore();
    void deleteAsksAndKeepsTheLastRow();
    void columnClicksFlipTheDirection();
    void columnClickWritesTheFieldBeingTypedFirst();
    void editAndSaveRoundTrip();
    void failingSaveKeepsTheProgramRunning();
    void listThatFailedToLoadIsNeverSaved();
    void backupCopiesTheFileOnDisk();
    void restoreClearsOnlyTheContactsAndCloses();
    void failedCreationClosesTheWindow();

private:
    bool start(const QByteArray &contactsFile = QByteArray());
    TForm1 *form() { return s->form; }
    ListTable &table() { return s->form->contactsView()->table(); }
    template<class T>
    T *control(const char *name) { return s->form->findChild<T *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    QTableView *list() { return control<QTableView>("JvListViewKontakte"); }
    QString count() { return control<QLabel>("LabelKontakteAnzahl")->text(); }
    QString message(Msg n) { return appWindows().Form1->messages()[n]; }
    QStringList captions();
    QString contactsPath() { return s->dataDir + QStringLiteral("contacts.dtb"); }

    std::unique_ptr<StartedWindow> s;
};

void TestContactCommands::init()
{
    s = std::make_unique<StartedWindow>();
}

void TestContactCommands::cleanup()
{
    s.reset();
}

bool TestContactCommands::start(const QByteArray &contactsFile)
{
    if (!contactsFile.isEmpty()) {
        QDir().mkpath(s->dataDir);
        writeFile(contactsPath(), contactsFile);
    }
    return s->start();
}

QStringList TestContactCommands::captions()
{
    QStringList result;
    for (int i = 0; i < table().rowCount(); ++i)
        result << table().row(i).caption();
    return result;
}

void TestContactCommands::loadShowsTheFileAndSelectsTheFirstRow()
{
    QVERIFY(start(line("Meier", {{F::Firstname, "Eva"}}) + line("Adam", {{F::Firstname, "Bert"}}) + "\r\n"));
    QCOMPARE(captions(), (QStringList{"Adam", "Meier"}));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(control<QLineEdit>("EditKontakteVorname")->text(), QStringLiteral("Bert"));
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 2"));
    QCOMPARE(form()->state().ContactsModified, 0);
    QCOMPARE(form()->state().ButtonsEnabled, 1);
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    QVERIFY(s->boxes->shown.isEmpty());
}

void TestContactCommands::newContactsStandAtTheEnd()
{
    QVERIFY(start(line("Adam") + line("Berg") + line("Cramer")));
    table().setSortAscending(false);
    table().sort();
    QCOMPARE(captions(), (QStringList{"Cramer", "Berg", "Adam"}));

    button("ButtonKontakteNeuerKontakt")->click();
    control<QAction>("MenuKontaktListeNeuerKontakt")->trigger();
    QCOMPARE(captions(), (QStringList{"Cramer", "Berg", "Adam", "", ""}));
    QCOMPARE(table().selectedIndex(), 4);
    QCOMPARE(table().row(4).subItems().size(), ContactRecord::FieldCount - 1);
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 5"));
    QCOMPARE(form()->statusText(), QStringLiteral("Neuer Kontakt erfolgreich eingefügt!"));
    QCOMPARE(form()->state().ContactsModified, 1);
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditKontakteVorname"));

    // Its last name sorts it in.
    auto *lastName = control<QLineEdit>("EditKontakteNachnameFirma");
    lastName->setFocus(Qt::TabFocusReason);
    lastName->setText(QStringLiteral("Dorn"));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(captions(), (QStringList{"Dorn", "Cramer", "Berg", "Adam", ""}));
    QCOMPARE(table().selectedIndex(), 0);
}

void TestContactCommands::copyLeavesThePhotoAndFollowsItsSource()
{
    QVERIFY(start(line("Adam") + line("Berg", {{F::Firstname, "Ute"}, {F::Photo, "berg.jpg"}, {F::Field45, "45"}}) + line("Berg", {{F::Firstname, "Zoe"}}) + line("Cramer")));
    // Sorted by first name, a sub-item column: the copy is complete before it sorts.
    table().setSortColumn(F::Firstname);
    table().setSelectedIndex(1);
    button("ButtonKontakteKontaktKopieren")->click();

    QCOMPARE(table().rowCount(), 5);
    const int copy = table().selectedIndex();
    QCOMPARE(copy, 3);
    QCOMPARE(table().row(copy).field(F::Firstname), QStringLiteral("Ute"));
    QCOMPARE(table().row(copy).field(F::Field45), QStringLiteral("45"));
    QCOMPARE(table().row(copy).field(F::Photo), QString());
    QCOMPARE(table().row(2).field(F::Photo), QStringLiteral("berg.jpg"));
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt erfolgreich kopiert!"));
    QCOMPARE(form()->state().ContactsModified, 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditKontakteVorname"));
    QVERIFY(!control<QWidget>("ImageKontakteFotoLeer")->isHidden());
}

void TestContactCommands::copyWithoutSelection()
{
    QVERIFY(start(line("Adam")));
    table().setSelectedIndex(-1);
    button("ButtonKontakteKontaktKopieren")->click();
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::SelectContactFirst)});
    QCOMPARE(form()->statusText(), QStringLiteral("Bitte wählen Sie zuerst einen Kontakt aus!"));
    QCOMPARE(table().rowCount(), 1);
    QCOMPARE(form()->state().ContactsModified, 0);
    QCOMPARE(form()->state().ButtonsEnabled, 1);
    QVERIFY(button("ButtonKontakteNeuerKontakt")->isEnabled());
}

void TestContactCommands::deleteSelectsTheRowBefore_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first row") << 0 << 0;
    QTest::newRow("sixth row") << 5 << 4;
}

void TestContactCommands::deleteSelectsTheRowBefore()
{
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    QByteArray file;
    for (const char *name : {"A", "B", "C", "D", "E", "F", "G"})
        file += line(name, {{F::Firstname, QByteArray("Vorname ") + name}});
    QVERIFY(start(file));
    table().setSelectedIndex(selected);
    const QString deleted = table().row(selected).caption();
    s->boxes->setNextAnswer(true);
    button("ButtonKontakteKontaktLoeschen")->click();

    QCOMPARE(s->boxes->shown.size(), 1);
    QCOMPARE(s->boxes->shown[0].title, message(Msg::Confirmation));
    QCOMPARE(s->boxes->shown[0].text, message(Msg::DeleteContactQuestion));
    QVERIFY(!captions().contains(deleted));
    QCOMPARE(table().selectedIndex(), selectedAfter);
    QCOMPARE(control<QLineEdit>("EditKontakteVorname")->text(), table().row(selectedAfter).field(F::Firstname));
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 6"));
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt erfolgreich gelöscht!"));
    QCOMPARE(form()->state().ContactsModified, 1);
    QCOMPARE(QApplication::focusWidget(), list());
}

void TestContactCommands::deleteAsksAndKeepsTheLastRow()
{
    QVERIFY(start(line("Adam") + line("Berg")));
    table().setSelectedIndex(1);
    s->boxes->setNextAnswer(false);
    button("ButtonKontakteKontaktLoeschen")->click();
    QCOMPARE(captions(), (QStringList{"Adam", "Berg"}));
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt-Löschung abgebrochen!"));
    QCOMPARE(form()->state().ContactsModified, 0);

    s->boxes->setNextAnswer(true);
    button("ButtonKontakteKontaktLoeschen")->click();
    s->boxes->shown.clear();
    button("ButtonKontakteKontaktLoeschen")->click();
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::LastContactNotDeletable)});
    QCOMPARE(captions(), QStringList{"Adam"});
    QCOMPARE(form()->statusText(),
             QStringLiteral("Der letzte verbleibende Kontakt kann nicht gelöscht werden! Sie können ihn aber abändern!"));
}

void TestContactCommands::columnClicksFlipTheDirection()
{
    QVERIFY(start(line("Adam", {{F::Firstname, "Zoe"}, {F::PostalCode, "20000"}})
                  + line("Berg", {{F::Firstname, "Anna"}, {F::PostalCode, "30000"}})
                  + line("Cramer", {{F::Firstname, "Max"}, {F::PostalCode, "10000"}})));
    QHeaderView *header = list()->horizontalHeader();
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    table().setSelectedIndex(1);

    click(F::LastnameOrCompany);
    QCOMPARE(captions(), (QStringList{"Cramer", "Berg", "Adam"}));
    QCOMPARE(table().selectedRow()->caption(), QStringLiteral("Berg"));
    click(F::Firstname);
    QCOMPARE(captions(), (QStringList{"Berg", "Cramer", "Adam"}));
    click(F::PostalCode);
    QCOMPARE(captions(), (QStringList{"Berg", "Adam", "Cramer"}));
    QCOMPARE(form()->state().ContactsSortAscending, 0);
    // Neither marks the list modified.
    QCOMPARE(form()->state().ContactsModified, 0);
}

void TestContactCommands::columnClickWritesTheFieldBeingTypedFirst()
{
    QVERIFY(start(line("Adam", {{F::City, "Bonn"}}) + line("Berg", {{F::City, "Celle"}})));
    table().setSelectedIndex(0);
    auto *city = control<QLineEdit>("EditKontakteWohnort");
    city->setFocus(Qt::TabFocusReason);
    city->setText(QStringLiteral("Essen"));
    form()->contactsView()->JvListViewKontakteColumnClick(F::City);
    QCOMPARE(captions(), (QStringList{"Adam", "Berg"}));
    form()->contactsView()->JvListViewKontakteColumnClick(F::City);
    QCOMPARE(captions(), (QStringList{"Berg", "Adam"}));
    QCOMPARE(table().row(1).field(F::City), QStringLiteral("Essen"));
}

void TestContactCommands::editAndSaveRoundTrip()
{
    const QByteArray original = line("Adam", {{F::Street, "Weg 1"}}) + line("Berg");
    QVERIFY(start(original));
    table().setSelectedIndex(1);
    auto *street = control<QLineEdit>("EditKontakteStrasse");
    street->setFocus(Qt::TabFocusReason);
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    street->setText(QStringLiteral("Straße 2|3"));

    button("ButtonKontakteAbspeichern")->click();
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt-Liste erfolgreich gespeichert!"));
    QCOMPARE(form()->state().ContactsModified, 0);
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(readFile(s->dataDir + QStringLiteral("contacts1.bak")), original);
    const QByteArray saved = readFile(contactsPath());
    QVERIFY2(saved.contains("|\"Stra\xDF" "e 2|3\"|"), saved.constData());

    // What was saved loads back as it was.
    std::vector<ListRow> before;
    for (int i = 0; i < table().rowCount(); ++i)
        before.push_back(table().row(i));
    table().clear();
    form()->contactsView()->ButtonKontakteDatenEinlesenClick();
    QCOMPARE(table().rowCount(), int(before.size()));
    for (int i = 0; i < table().rowCount(); ++i) {
        QCOMPARE(table().row(i).caption(), before[i].caption());
        QCOMPARE(table().row(i).subItems(), before[i].subItems());
    }
    QCOMPARE(table().row(1).field(F::Street), QStringLiteral("Straße 2|3"));
}

void TestContactCommands::failingSaveKeepsTheProgramRunning()
{
    QVERIFY(start(line("Adam")));
    auto *city = control<QLineEdit>("EditKontakteWohnort");
    city->setFocus(Qt::TabFocusReason);
    city->setText(QStringLiteral("Köln"));
    // The file now lies under a file, where nothing can be written.
    const QString unwritable = s->dataDir + QStringLiteral("config.ini/contacts.dtb");
    form()->settings().ContactsFilePath = unwritable;

    control<QAction>("MenuKontaktListeKontakteSpeichern")->trigger();
    QCOMPARE(s->boxes->shown.size(), 1);
    QVERIFY2(s->boxes->shown[0].text.contains(unwritable), qPrintable(s->boxes->shown[0].text));
    QCOMPARE(form()->statusText(), QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!"));
    QCOMPARE(form()->state().ContactsModified, 1);
    QCOMPARE(form()->state().ButtonsEnabled, 1);
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(table().row(0).field(F::City), QStringLiteral("Köln"));
    QCOMPARE(readFile(contactsPath()), line("Adam"));

    // Closing with Yes tries again and stays open.
    s->boxes->shown.clear();
    s->boxes->setNextAnswer(true);
    QVERIFY(!form()->close());
    QVERIFY(form()->isVisible());
    QVERIFY(!form()->isClosing());
    QCOMPARE(s->boxes->shown.first().text, message(Msg::SaveListQuestion));
    QCOMPARE(form()->state().ContactsModified, 1);
}

void TestContactCommands::listThatFailedToLoadIsNeverSaved()
{
    // A folder where the file should be: the load fails.
    QDir().mkpath(contactsPath());
    QVERIFY(start());
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::ContactsFileReadFailed)});
    // The load leaves its bracket open; the dates load after it closes its own, which does not nest.
    QCOMPARE(form()->state().ButtonsEnabled, 1);

    s->boxes->shown.clear();
    form()->state().ContactsModified = 1;
    form()->contactsView()->ButtonKontakteAbspeichernClick();
    QCOMPARE(s->boxes->shown.size(), 1);
    QCOMPARE(form()->statusText(), QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!"));
    QVERIFY(QFileInfo(contactsPath()).isDir());
    QCOMPARE(form()->state().ContactsModified, 1);
}

void TestContactCommands::backupCopiesTheFileOnDisk()
{
    QVERIFY(start(line("Adam")));
    table().setCaption(0, QStringLiteral("Geändert"));
    const QString target = s->root.path() + QStringLiteral("/sicherung.dtb");
    s->dialogs->answers << target;
    control<QAction>("MenuDateiDasiKontakte")->trigger();
    QCOMPARE(readFile(target), line("Adam"));
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::BackupDonePhotosHint) + QLatin1Char(' ') + s->dataDir + QStringLiteral("images/")});
    QCOMPARE(form()->statusText(), QStringLiteral("Datenbankdatei gesichert."));
    QCOMPARE(form()->state().ButtonsEnabled, 1);
}

void TestContactCommands::restoreClearsOnlyTheContactsAndCloses()
{
    QVERIFY(start(line("Adam")));
    const QString backup = s->root.path() + QStringLiteral("/sicherung.dtb");
    writeFile(backup, line("Gesichert"));
    form()->state().ContactsModified = 1;
    form()->state().DatesModified = 1;
    s->dialogs->answers << backup;
    s->boxes->setNextAnswer(true);  // restore?
    s->boxes->setNextAnswer(false); // save the dates at closing?

    control<QAction>("MenuDateiDawiKontakte")->trigger();
    QCOMPARE(readFile(contactsPath()), line("Gesichert"));
    QCOMPARE(form()->state().ContactsModified, 0);
    QCOMPARE(form()->state().DatesModified, 1);
    QVERIFY(!form()->state().ContactsLoaded);
    QVERIFY(form()->isClosing());
    const QStringList texts = s->boxes->texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[1], message(Msg::RestoreDonePhotosHint) + QLatin1Char(' ') + s->dataDir + QStringLiteral("images/"));
    QCOMPARE(texts[2], message(Msg::SaveListQuestion));
    // Nothing writes the list in memory over the restored file any more.
    form()->contactsView()->ButtonKontakteAbspeichernClick();
    QCOMPARE(readFile(contactsPath()), line("Gesichert"));
}

void TestContactCommands::failedCreationClosesTheWindow()
{
    QDir().mkpath(s->dataDir);
    // A file under a file: it cannot be created.
    const QString path = s->dataDir + QStringLiteral("config.ini/contacts.dtb");
    writeFile(s->dataDir + QStringLiteral("config.ini"),
              "[Files]\r\nContactsFile1=" + path.toUtf8() + "\r\nDatesFile1=dates.dtb\r\n");
    appWindows().createAll();
    s->boxes = std::make_unique<TestMessageBoxes>();
    appWindows().Form1->show();
    QTRY_VERIFY(appWindows().Form1->isClosing());
    QCOMPARE(s->boxes->texts(), (QStringList{message(Msg::ContactsFileCreateFailed) + QLatin1Char(' ') + path + message(Msg::ProgramEndsSuffix), message(Msg::ContactsFileReadFailed)}));
}

QTEST_MAIN(TestContactCommands)
#include "tst_contactcommands.moc"
