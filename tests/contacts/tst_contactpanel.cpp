/*
 * Drives the contact panel of a real started window through focus changes, typing, pasting and
 * clicks, and compares three places: what a control shows, what the selected table row stores, and
 * what the contacts file holds. Selecting a row fills the controls, and moving the focus from a
 * control to the contact list stores its value. A window of its own is built before a test runs
 * and destroyed after it, so no state passes between tests or data rows. Within a test, rows have
 * to be set before a control is entered, because that step also resets the modified flag and the
 * recorded message boxes.
 */
#include "app/widgets/windowparts.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactpanel.h"
#include "contacts/widgets/contactsview.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "support/fieldclicks.h"
#include "support/startedwindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolTip>

using F = ContactRecord::Field;

namespace {

// The clock's day in every test.
const QDate kToday(2024, 6, 15);

// Builds a row whose caption is the last name and whose other fields are empty unless listed. An
// entry for LastnameOrCompany replaces the name given first, which lets data-driven tests address
// that field like the others.
ListRow contact(const QString &lastName, std::initializer_list<std::pair<F, QString>> fields = {})
{
    ListRow row(lastName);
    // The row gets its full width before fields are set, so a test can name a field of high number
    // such as Field40 without filling those before it.
    row.resize(ContactRecord::FieldCount);
    for (const auto &[field, value] : fields)
        row.setField(field, value);
    return row;
}

} // namespace

// The fixture works on one window held in s. Its helpers reach the controls by object name, so
// renaming a control in the form breaks the tests at run time, not at compile time.
class TestContactPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function, and for a data-driven one around
    // each of its data rows.
    void init();
    void cleanup();

    void fillAndExit_data();
    void fillAndExit();
    void notesAreStoredAsTheDisplayedLines();
    void notesLoseTrailingEmptyLines();
    void enterWithoutSelectedRow_data();
    void enterWithoutSelectedRow();
    void messageBoxAndPopupNeitherEnterNorExit();
    void lastNameSortsOnlyWhenChanged();
    void valueBeingTypedStaysWithItsRow();
    void noUndoReachesAnotherContact();
    void controlsKeepWhatTheyCannotShowUntilChanged_data();
    void controlsKeepWhatTheyCannotShowUntilChanged();
    void longTextsComeBackWhole();
    void longNamesFromTheFileSurviveTabbingAndSaving();
    void enteredTextIsWhatTheFileHolds_data();
    void enteredTextIsWhatTheFileHolds();
    void ageDisplay_data();
    void ageDisplay();
    void birthdayChangeRefreshesTheAgeAtOnce();
    void clickedDateSectionTakesTypedDigits_data();
    void clickedDateSectionTakesTypedDigits();
    void notesMemoSize();
    void photo_data();
    void photo();

private:
    // Finds a control whose type differs from row to row of a data table. The result is null if
    // the form has no child of that name, so tests taking names from a table may check it first.
    QWidget *control(const QString &name) { return s->form->findChild<QWidget *>(name); }
    // Here both type and name have to match: a child of the right name but another class also
    // gives null.
    template<class T> T *control(const char *name) { return s->form->findChild<T *>(QString::fromLatin1(name)); }
    // The list doubles as the neutral place to put the focus: moving there is how the tests leave
    // a control.
    QTableView *list() { return control<QTableView>("JvListViewKontakte"); }
    // Changing the table directly stands for a selection or edit that comes from outside the
    // panel, with no focus change involved.
    ListTable &table() { return s->form->contactsView()->table(); }
    void setRows(std::vector<ListRow> rows, int selected);
    // Shows the page that holds the control.
    void showPage(QWidget *c);
    // Gives the control the focus (its page shown) and then the list: one Enter and one Exit.
    void enter(QWidget *c);
    void enterAndLeave(QWidget *c);
    QString shown(QWidget *c);
    QString contactsFilePath() { return s->form->settings().ContactsFilePath; }

    // Owns the window, its recorded message boxes and its installation directory. It is filled in
    // init and empty again once cleanup has run.
    std::unique_ptr<StartedWindow> s;
};

void TestContactPanel::init()
{
    // The clock is fixed at 10:00 on kToday, so the ages and day counts expected further down do
    // not depend on the day the tests run.
    s = std::make_unique<StartedWindow>(QDateTime(kToday, QTime(10, 0)));
    QVERIFY(s->start());
    // The category tests rely on exactly these two names in this order: ticked categories are
    // written back in list order, and names missing here are dropped.
    WindowParts::fillCategoryList(appWindows().all(), QStringLiteral("CheckListBoxKontakteKategorie"),
                                  {QStringLiteral("Privat"), QStringLiteral("Geschäftlich")});
}

void TestContactPanel::cleanup()
{
    // Moving the window into a local destroys it when cleanup returns, also when the check below
    // fails and returns early. The next test then never meets an old window.
    const std::unique_ptr<StartedWindow> window = std::move(s);
    // A question the test did not expect fails it here, with the text of that question as the
    // message, even if the test's own checks passed.
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// Puts the panel into a known state: rows in place, one selected, nothing modified, no box
// recorded, focus on the list. The index refers to the new rows, so it is set after them; -1 would
// select none.
void TestContactPanel::setRows(std::vector<ListRow> rows, int selected)
{
    table().setRows(std::move(rows));
    table().setSelectedIndex(selected);
    // Reset after filling, so that a flag or a message box seen later comes from what the test
    // itself does.
    s->form->state().ContactsModified = false;
    s->boxes->shown.clear();
    // With the focus on the list, the next setFocus on a control is a real change and produces an
    // Enter.
    list()->setFocus();
}

// Looks for the page that is an ancestor of the control. A control outside the pages matches none,
// and the current page then stays.
void TestContactPanel::showPage(QWidget *c)
{
    auto *pages = control<QTabWidget>("PageControlKontakte");
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(c))
            pages->setCurrentIndex(i);
    }
}

void TestContactPanel::enter(QWidget *c)
{
    // The page comes first because Qt does not give the focus to a widget while it is hidden on
    // another page.
    showPage(c);
    // Arriving by Tab makes a QLineEdit select its whole text. Tests that want to add to the text
    // therefore press End before typing.
    c->setFocus(Qt::TabFocusReason);
}

void TestContactPanel::enterAndLeave(QWidget *c)
{
    enter(c);
    // Taking the focus away is what makes the panel store the value; no other call is needed.
    list()->setFocus(Qt::MouseFocusReason);
}

// Reduces the different kinds of control to one comparable text, so a data table can state what is
// expected without knowing the class of the control.
QString TestContactPanel::shown(QWidget *c)
{
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    // The ISO form keeps the expected text independent of the picker's display format.
    if (auto *picker = qobject_cast<QDateEdit *>(c))
        return picker->date().toString(Qt::ISODate);
    if (auto *box = qobject_cast<QCheckBox *>(c))
        return box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    // An index of -1 means no choice. It gets a text of its own, since an empty string could also
    // be an entry.
    if (auto *combo = qobject_cast<QComboBox *>(c))
        return combo->currentIndex() < 0 ? QStringLiteral("<none>") : combo->currentText();
    if (auto *memo = qobject_cast<QTextEdit *>(c))
        return memo->toPlainText();
    // Ticked names are joined in list order, not in the order they were stored, so
    // "~Geschäftlich~~Privat~" reads "Privat,Geschäftlich".
    if (auto *check = qobject_cast<QListWidget *>(c)) {
        QStringList ticked;
        for (int i = 0; i < check->count(); ++i) {
            if (check->item(i)->checkState() == Qt::Checked)
                ticked << check->item(i)->text();
        }
        return ticked.join(QLatin1Char(','));
    }
    // A control class not handled above gives a text that no expected value equals, so the
    // comparison fails visibly.
    return QStringLiteral("<unknown control>");
}

void TestContactPanel::fillAndExit_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownValue");
    QTest::addColumn<QString>("storedOnExit");

    QTest::newRow("text kept as it is") << "EditKontakteVorname" << int(F::Firstname) << " Anna  "
                                        << " Anna  "
                                        << " Anna  ";
    QTest::newRow("last name") << "EditKontakteNachnameFirma" << int(F::LastnameOrCompany) << "Berg"
                               << "Berg"
                               << "Berg";
    QTest::newRow("field 40 on page 2") << "EditKontakteFeld40" << int(F::Field40) << "vierzig"
                                        << "vierzig"
                                        << "vierzig";
    QTest::newRow("birthday") << "DateTimePickerKontakteGeburtstag" << int(F::Birthday) << "1985-07-04"
                              << "1985-07-04"
                              << "1985-07-04";
    QTest::newRow("birthday with one-digit month kept")
        << "DateTimePickerKontakteGeburtstag" << int(F::Birthday) << "1985-7-4"
        << "1900-01-01"
        << "1985-7-4";
    // An empty date differs from an unreadable one: passing through the picker stores 1900-01-01,
    // as there is no text to preserve.
    QTest::newRow("empty anniversary") << "DateTimePickerKontakteJahrestag" << int(F::Anniversary) << ""
                                       << "1900-01-01"
                                       << "1900-01-01";
    // Well formed but not a day of the calendar, so it is treated like an unreadable text and
    // kept.
    QTest::newRow("impossible day of death kept")
        << "DateTimePickerKontakteTodestag" << int(F::DayOfDeath) << "2001-02-30"
        << "1900-01-01"
        << "2001-02-30";
    QTest::newRow("year before the picker's range kept")
        << "DateTimePickerKontakteJahrestag" << int(F::Anniversary) << "0999-05-06"
        << "1900-01-01"
        << "0999-05-06";
    // A tilde separates note lines, so two in a row enclose an empty line, which survives the way
    // to the memo and back.
    QTest::newRow("notes with empty line") << "MemoKontakteSonstiges" << int(F::Notes) << "a~~b"
                                           << "a\n\nb"
                                           << "a~~b";
    QTest::newRow("notes with trailing tilde") << "MemoKontakteSonstiges" << int(F::Notes) << "a~"
                                               << "a"
                                               << "a";
    // On filling, the last tilde ends a line and opens no further one: "~~" gives two empty lines,
    // shown as a single line break. On leaving, trailing empty lines go, so nothing remains to
    // store.
    QTest::newRow("notes of tildes only") << "MemoKontakteSonstiges" << int(F::Notes) << "~~"
                                          << "\n"
                                          << "";
    // Each stored category stands between tildes of its own. Leaving rebuilds the text from the
    // ticked entries, so "Verein", for which the list has no entry, disappears.
    QTest::newRow("category the list lacks")
        << "CheckListBoxKontakteKategorie" << int(F::Categories) << "~Privat~~Verein~"
        << "Privat"
        << "~Privat~";
    QTest::newRow("categories in list order")
        << "CheckListBoxKontakteKategorie" << int(F::Categories) << "~Geschäftlich~~Privat~"
        << "Privat,Geschäftlich"
        << "~Privat~~Geschäftlich~";
    // Categories are compared with regard to case: "privat" ticks nothing and is gone after
    // leaving.
    QTest::newRow("category in other case") << "CheckListBoxKontakteKategorie" << int(F::Categories) << "~privat~"
                                            << ""
                                            << "";
    // The salutation is matched without regard to case, unlike the categories, and is stored in
    // the spelling of the list.
    QTest::newRow("salutation in lower case") << "ComboBoxKontakteAnrede" << int(F::Salutation) << "herr"
                                              << "Herr"
                                              << "Herr";
    // With no matching entry the box shows no choice, and the stored text stays because the user
    // has chosen nothing else.
    QTest::newRow("salutation not in the list kept") << "ComboBoxKontakteAnrede" << int(F::Salutation) << "Graf"
                                                     << "<none>"
                                                     << "Graf";
    // Either case of the letter ticks the box, but a lower-case x is what gets written.
    QTest::newRow("capital X flag") << "CheckBoxKontakteGeburtstag" << int(F::BirthdayCheckOff) << "X"
                                    << "ticked"
                                    << "x";
    // A text other than the flag letter leaves the box clear, and leaving the box then empties the
    // field.
    QTest::newRow("other text is no flag") << "CheckBoxKontakteTodestag" << int(F::DayOfDeathCheckOff) << "ja"
                                           << "clear"
                                           << "";
    QTest::newRow("export flag") << "CheckBoxKontakteExportVerbergen" << int(F::HideInExports) << "x"
                                 << "ticked"
                                 << "x";
}

void TestContactPanel::fillAndExit()
{
    QFETCH(QString, controlName);
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, shownValue);
    QFETCH(QString, storedOnExit);
    ListRow target = contact(QStringLiteral("Berg"));
    target.setField(field, stored);
    // The row under test is the second one, so the caption check further down would notice a value
    // written to the first row by mistake.
    setRows({contact(QStringLiteral("Adam")), target}, 1);
    QWidget *c = control(controlName);
    QVERIFY(c);
    // Selecting the row alone has to fill the control; it has not had the focus yet.
    QCOMPARE(shown(c), shownValue);

    enterAndLeave(c);
    QCOMPARE(table().selectedRow()->field(field), storedOnExit);
    // Passing through marks the contacts as modified even where the stored value is the same as
    // before, as in the row with the last name "Berg".
    QVERIFY(s->form->state().ContactsModified);
    QVERIFY(s->boxes->shown.isEmpty());
    QCOMPARE(table().row(0).caption(), QStringLiteral("Adam"));
    if (auto *categories = qobject_cast<QListWidget *>(c))
        QVERIFY(categories->selectedItems().isEmpty() && !categories->currentItem());
}

void TestContactPanel::notesAreStoredAsTheDisplayedLines()
{
    const QString line =
        QStringLiteral("Ein sehr langer Satz über vieles, was man sich zu diesem Kontakt merken möchte");
    setRows({contact(QStringLiteral("Adam"), {{F::Notes, line}})}, 0);
    auto *memo = control<QTextEdit>("MemoKontakteSonstiges");
    // The stored line breaks depend on the width of the memo. The window is made 200 wider to show
    // that the memo, and with it the wrapping, does not follow.
    const int widthBefore = memo->width();
    s->form->resize(s->form->width() + 200, s->form->height());

    enterAndLeave(memo);
    const QString stored = table().row(0).field(F::Notes);
    // The wrapped pieces, each a stored line; together they are the typed line.
    QVERIFY2(stored.count(QLatin1Char('~')) >= 2, qPrintable(stored));
    // Removing the separators has to give the typed sentence exactly, so the blank at which a line
    // wraps stays part of one of the pieces.
    QCOMPARE(QString(stored).remove(QLatin1Char('~')), line);
    QCOMPARE(memo->width(), widthBefore);

    // Stored again unchanged: the pieces fit the memo.
    table().setSelectedIndex(-1);
    table().setSelectedIndex(0);
    // The memo was refilled from the stored pieces when the row was selected again. A piece that
    // wrapped once more would add a tilde on each visit.
    enterAndLeave(memo);
    QCOMPARE(table().row(0).field(F::Notes), stored);
}

void TestContactPanel::notesLoseTrailingEmptyLines()
{
    setRows({contact(QStringLiteral("Adam"))}, 0);
    auto *memo = control<QTextEdit>("MemoKontakteSonstiges");
    enter(memo);
    // The four lines are "Text", two blanks, and two empty ones. Only empty lines are cut from the
    // end; the one made of blanks counts as content and stays.
    memo->setPlainText(QStringLiteral("Text\n  \n\n"));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(F::Notes), QStringLiteral("Text~  "));
    // The memo is brought into line with the stored text as well, so what is shown does not differ
    // from what was saved.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Text\n  "));
}

void TestContactPanel::enterWithoutSelectedRow_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::newRow("edit") << "EditKontakteStrasse";
    QTest::newRow("memo") << "MemoKontakteSonstiges";
    QTest::newRow("picker") << "DateTimePickerKontakteGeburtstag";
    QTest::newRow("category list") << "CheckListBoxKontakteKategorie";
    QTest::newRow("salutation") << "ComboBoxKontakteAnrede";
}

// Entering a control with no row selected must be turned away: one message, the focus back on the
// list, and neither row nor modified flag touched.
void TestContactPanel::enterWithoutSelectedRow()
{
    QFETCH(QString, controlName);
    setRows({contact(QStringLiteral("Adam"), {{F::Street, QStringLiteral("Weg 1")}})}, 0);
    QWidget *c = control(controlName);
    // The panel keeps showing the row that lost its selection.
    table().setSelectedIndex(-1);
    // A copy, so that the comparison after the attempt is made with the values from before it.
    const ListRow before = table().row(0);
    // Gives the category list a current entry, so the check at the end proves that the refused
    // entry cleared it.
    if (auto *categories = qobject_cast<QListWidget *>(c))
        categories->setCurrentRow(0);

    enter(c);
    // Comparing the whole list of box texts also shows that the message came once and not again
    // when the focus went back.
    QCOMPARE(s->boxes->texts(), QStringList{s->form->messages()[Msg::NoContactSelected]});
    QVERIFY(!s->form->state().ContactsModified);
    QCOMPARE(QApplication::focusWidget(), list());
    QCOMPARE(table().row(0).caption(), before.caption());
    QCOMPARE(table().row(0).subItems(), before.subItems());
    if (auto *categories = qobject_cast<QListWidget *>(c))
        QVERIFY(!categories->currentItem());
}

// Qt takes the focus from a control for a popup or another window too. Such a loss is no Exit: the
// new choice has to wait in the box until the user really moves on.
void TestContactPanel::messageBoxAndPopupNeitherEnterNorExit()
{
    setRows({contact(QStringLiteral("Adam"), {{F::Salutation, QStringLiteral("Frau")}})}, 0);
    auto *salutation = control<QComboBox>("ComboBoxKontakteAnrede");
    enter(salutation);
    // Cleared after entering, so that the later check covers what the popup and the message box
    // do.
    s->form->state().ContactsModified = false;

    // The list opens and closes: neither stores nor marks.
    salutation->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Chosen while the popup is open. The row still holds "Frau" after it closes and gets "Herr"
    // when the focus moves to the list.
    salutation->setCurrentIndex(salutation->findText(QStringLiteral("Herr")));
    salutation->hidePopup();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(table().row(0).field(F::Salutation), QStringLiteral("Frau"));

    // A message box comes and goes.
    TestDialogAnswerer closer;
    // This call blocks until the box is answered, which the answerer created above does; without
    // it the test would hang here.
    QMessageBox::information(s->form, QStringLiteral("Pendrel"), QStringLiteral("Hinweis"));
    QCOMPARE(closer.answered.size(), 1);
    s->form->activateWindow();
    // The focus comes back with the activation, so the checks have to wait until the window is
    // active again.
    QVERIFY(QTest::qWaitForWindowActive(s->form));
    QCOMPARE(table().row(0).field(F::Salutation), QStringLiteral("Frau"));
    QVERIFY(!s->form->state().ContactsModified);

    // Leaving it stores.
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(F::Salutation), QStringLiteral("Herr"));
}

void TestContactPanel::lastNameSortsOnlyWhenChanged()
{
    setRows({contact(QStringLiteral("Berg")), contact(QStringLiteral("Cramer")), contact(QStringLiteral("Dorn"))}, 1);
    auto *lastName = control<QLineEdit>("EditKontakteNachnameFirma");

    // Out of caption order (as after changing a first name while sorted by it): leaving the
    // last name unchanged does not sort.
    table().setCaption(0, QStringLiteral("Berg"));
    // Deliberately out of alphabetical order, so that a sort would move "Dorn" away from the first
    // place.
    std::vector<ListRow> rows = {contact(QStringLiteral("Dorn")), contact(QStringLiteral("Berg")),
                                 contact(QStringLiteral("Cramer"))};
    table().setRows(rows);
    table().setSelectedIndex(1);
    enterAndLeave(lastName);
    QCOMPARE(table().row(0).caption(), QStringLiteral("Dorn"));

    enter(lastName);
    // "Berg" at index 1 becomes "Ahrens", which sorts to the front: the order is then Ahrens,
    // Cramer, Dorn, and the selection moves with its row from 1 to 0.
    lastName->setText(QStringLiteral("Ahrens"));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).caption(), QStringLiteral("Ahrens"));
    QCOMPARE(table().row(1).caption(), QStringLiteral("Cramer"));
    QCOMPARE(table().row(2).caption(), QStringLiteral("Dorn"));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(lastName->text(), QStringLiteral("Ahrens"));
}

void TestContactPanel::valueBeingTypedStaysWithItsRow()
{
    setRows({contact(QStringLiteral("Adam")), contact(QStringLiteral("Berg"), {{F::Firstname, QStringLiteral("Bea")}})},
            0);
    auto *lastName = control<QLineEdit>("EditKontakteNachnameFirma");
    auto *firstName = control<QLineEdit>("EditKontakteVorname");
    enter(firstName);
    firstName->setText(QStringLiteral("Eva"));
    // Another window selects a row while the field still has the focus.
    table().setSelectedIndex(1);
    // The typed name went to row 0 although row 1 was already selected. The old row has to be
    // stored before the fields are filled from the new one, or "Eva" would end up with Berg.
    QCOMPARE(table().row(0).field(F::Firstname), QStringLiteral("Eva"));
    QCOMPARE(firstName->text(), QStringLiteral("Bea"));

    // A new last name sorts the list; the row selected meanwhile is the one shown.
    enter(lastName);
    lastName->setText(QStringLiteral("Zander"));
    // Here the store and sort run inside a change of selection. "Berg" is renamed to "Zander" and
    // stays behind "Adam", and the requested index 0 must win over the row just edited.
    table().setSelectedIndex(0);
    QCOMPARE(table().row(1).caption(), QStringLiteral("Zander"));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(lastName->text(), QStringLiteral("Adam"));
    QCOMPARE(firstName->text(), QStringLiteral("Eva"));
}

void TestContactPanel::noUndoReachesAnotherContact()
{
    // Both contacts have the same first name. If the panel skipped setting a text that is already
    // shown, the undo steps made for the first contact would still be there for the second.
    setRows({contact(QStringLiteral("Adam"), {{F::Firstname, QStringLiteral("Eva")}}),
             contact(QStringLiteral("Berg"), {{F::Firstname, QStringLiteral("Eva")}})},
            0);
    auto *firstName = control<QLineEdit>("EditKontakteVorname");
    enter(firstName);
    // Entering selected the whole name, so without End the Backspace would delete it all instead
    // of the last letter.
    QTest::keyClick(firstName, Qt::Key_End);
    QTest::keyClick(firstName, Qt::Key_Backspace);
    QTest::keyClicks(firstName, QStringLiteral("a"));
    QVERIFY(firstName->isUndoAvailable());
    list()->setFocus(Qt::MouseFocusReason);
    table().setSelectedIndex(1);
    QCOMPARE(firstName->text(), QStringLiteral("Eva"));
    QVERIFY(!firstName->isUndoAvailable());
}

void TestContactPanel::controlsKeepWhatTheyCannotShowUntilChanged_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("changedTo"); // the control's new value as shown()
    QTest::addColumn<QString>("storedAfterChange");

    QTest::newRow("unreadable birthday") << "DateTimePickerKontakteGeburtstag" << int(F::Birthday) << "4.7.1985"
                                         << "1985-07-04"
                                         << "1985-07-04";
    // Going back to 1900-01-01 by hand is a change like another and replaces the readable date;
    // the earlier text is not brought back.
    QTest::newRow("readable anniversary cleared")
        << "DateTimePickerKontakteJahrestag" << int(F::Anniversary) << "2001-02-03"
        << "1900-01-01"
        << "1900-01-01";
    QTest::newRow("salutation the list lacks") << "ComboBoxKontakteAnrede" << int(F::Salutation) << "Graf"
                                               << "Herr"
                                               << "Herr";
}

// Passing through a control keeps the stored value, also one the control cannot show; once the user
// changes the control, its value is stored.
void TestContactPanel::controlsKeepWhatTheyCannotShowUntilChanged()
{
    QFETCH(QString, controlName);
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, changedTo);
    QFETCH(QString, storedAfterChange);
    setRows({contact(QStringLiteral("Adam"), {{F(field), stored}})}, 0);
    QWidget *c = control(controlName);

    // The first pass changes nothing in the control and so must not change the row, whatever the
    // control is able to show.
    enterAndLeave(c);
    QCOMPARE(table().row(0).field(field), stored);
    QVERIFY(s->form->state().ContactsModified);

    enter(c);
    if (auto *picker = qobject_cast<QDateEdit *>(c)) {
        // The user picks another date and, for a clearing, goes back to "no date".
        picker->setDate(QDate(2000, 1, 1));
        picker->setDate(QDate::fromString(changedTo, Qt::ISODate));
    } else if (auto *box = qobject_cast<QComboBox *>(c)) {
        box->setCurrentIndex(box->findText(changedTo));
    }
    QCOMPARE(shown(c), changedTo);
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(field), storedAfterChange);
}

void TestContactPanel::longTextsComeBackWhole()
{
    // Every single-line edit of both pages, each field longer than an edit holds by default.
    ListRow row = contact(QStringLiteral("Adam"));
    // The pointers are used after this loop, so bindings() has to hand out storage that lasts
    // beyond it.
    QList<const ContactPanel::Binding *> edits;
    for (const ContactPanel::Binding &b : s->form->contactsView()->panel()->bindings()) {
        if (b.kind == ContactPanel::Kind::Text) {
            edits << &b;
            // The lengths lie above the 32767 characters a QLineEdit accepts by default. Length
            // and letter depend on the field number: field 3 gets 40003 times "d", so a mix-up of
            // two fields would show.
            row.setField(b.field, QString(40'000 + b.field, QChar(u'a' + b.field % 26)));
        }
    }
    // Guards the test itself: if the bindings were no longer collected, the loops below would pass
    // without testing anything. Adding a single-line edit means raising this number.
    QCOMPARE(edits.size(), 34);
    const ListRow original = row;
    setRows({row}, 0);
    for (const ContactPanel::Binding *b : std::as_const(edits)) {
        QCOMPARE(static_cast<QLineEdit *>(b->control)->text().size(), 40'000 + b->field);
        // The hidden fields 41 to 45 are read by the exports, never entered.
        if (b->field < F::Field41)
            enterAndLeave(b->control);
    }
    for (const ContactPanel::Binding *b : std::as_const(edits)) {
        QCOMPARE(table().row(0).field(b->field), original.field(b->field));
        // Asks the panel for the value as well as the row, since a control that cut its text would
        // give a shorter one here.
        QCOMPARE(s->form->contactsView()->panel()->storedValue(*b), original.field(b->field));
    }
}

void TestContactPanel::longNamesFromTheFileSurviveTabbingAndSaving()
{
    // The bytes above 0x7F are single-byte letters, so the comparison at the end also covers
    // decoding and encoding, besides the length.
    const QByteArray lastName = QByteArray(40'000, 'N') + "\xe9";
    const QByteArray firstName = "\xc4" + QByteArray(40'000, 'v');
    // FieldCount fields need FieldCount - 1 bars: one between the names and FieldCount - 2 behind
    // them, which leaves the remaining fields empty.
    const QByteArray line = lastName + '|' + firstName + QByteArray(ContactRecord::FieldCount - 2, '|') + "\r\n";
    writeFile(contactsFilePath(), line);
    s->form->contactsView()->ButtonKontakteDatenEinlesenClick();
    QCOMPARE(table().rowCount(), 1);

    // The user tabs from the salutation through first and last name to the street.
    auto *salutation = control<QComboBox>("ComboBoxKontakteAnrede");
    enter(salutation);
    // Each Tab leaves one field and enters the next, so both long names are written back to the
    // row on the way. The names also fix the tab order of these controls.
    for (const char *next : {"EditKontakteVorname", "EditKontakteNachnameFirma", "EditKontakteStrasse"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(QString::fromLatin1(next)));
    }
    QVERIFY(s->form->state().ContactsModified);
    s->form->contactsView()->ButtonKontakteAbspeichernClick();
    QVERIFY(s->boxes->shown.isEmpty());
    // The saved file must equal the original byte for byte, line end included, though the contacts
    // were marked as modified.
    QCOMPARE(readFile(contactsFilePath()), line);
}

void TestContactPanel::enteredTextIsWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("pasted"); // else typed, one key a character
    QTest::addColumn<QString>("input"); // after "Nowak "
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("leftOut"); // 0: no notice

    const QString decomposed = QStringLiteral("Rene\u0301e Mu\u0308ller");
    const QString composed = QStringLiteral("Nowak Renée Müller");
    const QString lastName = QStringLiteral("EditKontakteNachnameFirma");
    const QString notes = QStringLiteral("MemoKontakteSonstiges");
    const int lastNameField = F::LastnameOrCompany;
    const int notesField = F::Notes;
    // clang-format off
    QTest::newRow("last name typed")            << lastName << lastNameField << false << QStringLiteral("Łukasz") << QStringLiteral("Nowak ukasz") << 1;
    // Two characters count as left out: "Ł" has no base letter to fall back on and goes entirely,
    // while "ź" loses its accent and stays as "z". Hence "ódz" and a count of 2.
    QTest::newRow("last name pasted")           << lastName << lastNameField << true  << QStringLiteral("Łódź")   << QStringLiteral("Nowak ódz")    << 2;
    QTest::newRow("field 40 pasted")            << QStringLiteral("EditKontakteFeld40") << int(F::Field40) << true << QStringLiteral("Łódź") << QStringLiteral("Nowak ódz") << 2;
    QTest::newRow("notes typed")                << notes    << notesField    << false << QStringLiteral("Łukasz") << QStringLiteral("Nowak ukasz") << 1;
    QTest::newRow("notes pasted")               << notes    << notesField    << true  << QStringLiteral("Łódź")   << QStringLiteral("Nowak ódz")    << 2;
    // When typed, the accent arrives as a key event after its letter and has to join the one
    // already in the field. Composed text fits the file, so no notice is due.
    QTest::newRow("last name typed decomposed") << lastName << lastNameField << false << decomposed << composed << 0;
    QTest::newRow("last name pasted decomposed")<< lastName << lastNameField << true  << decomposed << composed << 0;
    QTest::newRow("notes typed decomposed")     << notes    << notesField    << false << decomposed << composed << 0;
    QTest::newRow("notes pasted decomposed")    << notes    << notesField    << true  << decomposed << composed << 0;
    // Letter and mark come separately here and have no form the file can hold. The marks are
    // refused and counted, two in all, and the letters "S" and "C" stay.
    QTest::newRow("last name pasted base letter")<< lastName << lastNameField << true  << QStringLiteral("S\u0326tefan C\u030Capek") << QStringLiteral("Nowak Stefan Capek") << 2;
    QTest::newRow("notes typed base letter")    << notes    << notesField    << false << QStringLiteral("Čapkova") << QStringLiteral("Nowak Capkova") << 1;
    QTest::newRow("last name pasted LF")        << lastName << lastNameField << true  << QStringLiteral("Neu\nZeile")   << QStringLiteral("Nowak Neu Zeile") << 0;
    // Carriage return and line feed together make one blank, not two, and a replaced line break
    // does not count as left out.
    QTest::newRow("last name pasted CR LF")     << lastName << lastNameField << true  << QStringLiteral("Neu\r\nZeile") << QStringLiteral("Nowak Neu Zeile") << 0;
    // clang-format on
}

// Text coming into the panel is what the contacts file holds: composed, a character the file
// cannot hold refused as it comes in (the user is told, the rest of a paste kept), a line break in
// a one-line field one blank. The field, the list and the file after a new start agree.
void TestContactPanel::enteredTextIsWhatTheFileHolds()
{
    QFETCH(QString, controlName);
    QFETCH(int, field);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, shownAfter);
    QFETCH(int, leftOut);
    setRows({contact(QStringLiteral("Adam"), {{F(field), QStringLiteral("Nowak ")}})}, 0);
    QWidget *c = control(controlName);
    enter(c);
    // Drops the selection made on entering and puts the cursor behind "Nowak ", so the input is
    // added and does not replace the text.
    QTest::keyClick(c, Qt::Key_End);
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        // Called by name because c is a plain QWidget here, while QLineEdit and QTextEdit each
        // have a paste slot of their own. The call gives false if there is none.
        QVERIFY(QMetaObject::invokeMethod(c, "paste"));
    } else {
        // Sent as text with an unknown key, since letters such as "Ł" and single combining marks
        // have no key that keyClick could press.
        for (const QChar ch : input)
            QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTRY_COMPARE(shown(c), shownAfter);
    if (leftOut > 0) {
        const QString notice = s->form->programTexts()[ProgramText::CharactersLeftOut].arg(leftOut);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), notice);
        QVERIFY(notice.startsWith(QString::number(leftOut) + QStringLiteral(" Zeichen")));
    } else {
        QVERIFY(!QToolTip::isVisible());
    }

    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(field), shownAfter);
    // The last name is also the caption, so the visible first column of the list has to show the
    // cleaned text too.
    if (field == F::LastnameOrCompany)
        QCOMPARE(list()->model()->index(0, 0).data().toString(), shownAfter);
    s->form->contactsView()->ButtonKontakteAbspeichernClick();
    const QByteArray bytes = readFile(contactsFilePath());
    QVERIFY2(bytes.contains(AnsiText::encode(shownAfter)), bytes.constData());
    // A question mark is the usual substitute when a character cannot be converted. No input
    // contains one, so finding one would mean that a character was replaced on saving.
    QVERIFY(!bytes.contains('?'));
    // Reading the file again with its separator stands for the next program start.
    const std::vector<ListRow> read = DelimitedListFile::read(contactsFilePath(), u'|');
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read.front().field(field), shownAfter);
}

void TestContactPanel::ageDisplay_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("dayOfDeath");
    QTest::addColumn<QStringList>("fields"); // age, days lived, days to the next birthday
    // The count is signed: from tomorrow back to today it is -1.
    const auto days = [](const QDate &from, const QDate &to) { return QString::number(from.daysTo(to)); };
    const QDate yesterday = kToday.addDays(-1);
    const QDate tomorrow = kToday.addDays(1);
    const QDate forty = kToday.addYears(-40);
    const QDate before1900(1899, 12, 31);
    QTest::newRow("born today") << kToday.toString(Qt::ISODate) << "" << QStringList{"0", "0", "0"};
    // With kToday at 2024-06-15 the birthday is 2024-06-14: age 0, one day lived, and 364 days to
    // 2025-06-14.
    QTest::newRow("born yesterday") << yesterday.toString(Qt::ISODate) << ""
                                    << QStringList{"0", days(yesterday, kToday), days(kToday, yesterday.addYears(1))};
    // A birthday still to come is calculated, not rejected: age -1, -1 days lived, and one day to
    // go.
    QTest::newRow("born tomorrow") << tomorrow.toString(Qt::ISODate) << ""
                                   << QStringList{"-1", days(tomorrow, kToday), days(kToday, tomorrow)};
    // A day of death puts the figures in brackets but does not end the count: the days run to
    // today, 14610 of them since 1984-06-15, and not to 2020-01-01.
    QTest::newRow("forty today, deceased")
        << forty.toString(Qt::ISODate) << "2020-01-01" << QStringList{"(40)", "(" + days(forty, kToday) + ")", "(0)"};
    QTest::newRow("no birthday, deceased") << ""
                                           << "2020-01-01" << QStringList{"", "", ""};
    // A birthday the panel cannot read leaves the three fields empty, just like a missing one.
    QTest::newRow("unreadable birthday") << "1985-7-4"
                                         << "" << QStringList{"", "", ""};
    // The year difference is 125, but 31 December is still ahead, so the age is 124 with 199 days
    // to go.
    QTest::newRow("before 1900") << before1900.toString(Qt::ISODate)
                                 << ""
                                 // Its birthday is still to come this year.
                                 << QStringList{QString::number(kToday.year() - before1900.year() - 1),
                                                days(before1900, kToday), days(kToday, QDate(kToday.year(), 12, 31))};
}

void TestContactPanel::ageDisplay()
{
    QFETCH(QString, birthday);
    QFETCH(QString, dayOfDeath);
    QFETCH(QStringList, fields);
    setRows({contact(QStringLiteral("Adam")),
             contact(QStringLiteral("Berg"), {{F::Birthday, birthday}, {F::DayOfDeath, dayOfDeath}})},
            1);
    QCOMPARE(
        (QStringList{control<QLineEdit>("EditKontakteAlter")->text(), control<QLineEdit>("EditKontakteLebtage")->text(),
                     control<QLineEdit>("EditKontakteNochTage")->text()}),
        fields);
    // The fill ran the age display in a bracket of its own.
    QVERIFY(s->form->state().ButtonsEnabled);
}

// The age follows the picker while it still has the focus, whereas the row keeps the old birthday
// until the focus leaves. Both dates fall on kToday's day and month, so the ages are exactly 24
// and 14.
void TestContactPanel::birthdayChangeRefreshesTheAgeAtOnce()
{
    setRows({contact(QStringLiteral("Adam"), {{F::Birthday, QStringLiteral("2000-06-15")}})}, 0);
    QCOMPARE(control<QLineEdit>("EditKontakteAlter")->text(), QStringLiteral("24"));
    auto *picker = control<QDateEdit>("DateTimePickerKontakteGeburtstag");
    enter(picker);
    picker->setDate(QDate(2010, 6, 15));
    QCOMPARE(control<QLineEdit>("EditKontakteAlter")->text(), QStringLiteral("14"));
    QCOMPARE(table().row(0).field(F::Birthday), QStringLiteral("2000-06-15"));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(F::Birthday), QStringLiteral("2010-06-15"));
}

void TestContactPanel::clickedDateSectionTakesTypedDigits_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("character"); // the click puts the cursor before it
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    const QString birthday = QStringLiteral("DateTimePickerKontakteGeburtstag");
    // In "1970-05-05" the characters 0 to 3 are the year, 5 and 6 the month, 8 and 9 the day. A
    // click in the middle of a section has to select all of it.
    QTest::newRow("birthday, year") << birthday << int(F::Birthday) << "1970-05-05" << 2 << "1970"
                                    << "1985"
                                    << "1985-05-05";
    QTest::newRow("birthday, month") << birthday << int(F::Birthday) << "1970-05-05" << 6 << "05"
                                     << "11"
                                     << "1970-11-05";
    QTest::newRow("birthday, day") << birthday << int(F::Birthday) << "1970-05-05" << 9 << "05"
                                   << "12"
                                   << "1970-05-12";
    // A single digit is a complete entry once the focus leaves: "7" is stored as "07".
    QTest::newRow("birthday, day of one digit") << birthday << int(F::Birthday) << "1970-05-05" << 8 << "05"
                                                << "7"
                                                << "1970-05-07";
    // Typing the separator moves on to the next section, so one click is enough for month and day.
    QTest::newRow("birthday, month, separator, day") << birthday << int(F::Birthday) << "1970-05-05" << 6 << "05"
                                                     << "12-20"
                                                     << "1970-12-20";
    // Tab goes on to the next section, as before.
    QTest::newRow("birthday, year, Tab, month") << birthday << int(F::Birthday) << "1970-05-05" << 0 << "1970"
                                                << "\t11"
                                                << "1970-11-05";
    // An empty field shows 1900-01-01, so typing a year alone gives the first of January of that
    // year.
    QTest::newRow("no birthday, year") << birthday << int(F::Birthday) << "" << 3 << "1900"
                                       << "1999"
                                       << "1999-01-01";
    QTest::newRow("anniversary, year") << "DateTimePickerKontakteJahrestag" << int(F::Anniversary) << "2001-09-15" << 1
                                       << "2001"
                                       << "2002"
                                       << "2002-09-15";
    QTest::newRow("day of death, day") << "DateTimePickerKontakteTodestag" << int(F::DayOfDeath) << "2020-01-31" << 9
                                       << "31"
                                       << "15"
                                       << "2020-01-15";
}

// A click into a section of a date selects it, so that the digits typed next replace it.
void TestContactPanel::clickedDateSectionTakesTypedDigits()
{
    QFETCH(QString, picker);
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(int, character);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    setRows({contact(QStringLiteral("Adam"), {{F(field), stored}}), contact(QStringLiteral("Berg"))}, 0);
    auto *p = control<QDateEdit>(qPrintable(picker));
    // The click goes to a position on the screen, so the picker has to be on the visible page
    // first.
    showPage(p);

    clickFieldCharacter(p, character);
    QCOMPARE(QApplication::focusWidget(), p);
    // The selection belongs to the line edit inside the picker, which is where typed digits
    // replace text.
    QCOMPARE(p->findChild<QLineEdit *>()->selectedText(), selected);
    QTest::keyClicks(p, typed);
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().row(0).field(F(field)), written);
    // The second contact has no date, so one written to the wrong row would be seen here.
    QCOMPARE(table().row(1).field(F(field)), QString());
}

void TestContactPanel::notesMemoSize()
{
    auto *memo = control<QTextEdit>("MemoKontakteSonstiges");
    auto *button = control<QPushButton>("ButtonKontakteSonstiges");
    const QRect normal = memo->geometry();
    const QRect buttonPlace = button->geometry();

    button->click();
    QCOMPARE(button->text(), QStringLiteral("<"));
    // The memo grows upwards: only its top edge moves, by kNotesGrowth, while width, bottom edge
    // and the button stay where they were.
    QCOMPARE(memo->geometry(), normal.adjusted(0, -ContactPanel::kNotesGrowth, 0, 0));
    QCOMPARE(button->geometry(), buttonPlace);
    // The enlarged memo stays over its place when the window changes size.
    s->form->resize(s->form->width() + 40, s->form->height() + 30);
    QTRY_COMPARE(memo->geometry().bottom(), button->geometry().bottom());

    button->click();
    QCOMPARE(button->text(), QStringLiteral(">"));
    // The window has changed size meanwhile, so the full old geometry no longer applies; the
    // height and the common bottom edge do.
    QCOMPARE(memo->height(), normal.height());
    QCOMPARE(memo->geometry().bottom(), button->geometry().bottom());
}

void TestContactPanel::photo_data()
{
    QTest::addColumn<QString>("file");
    // Also decides which file is made: a real size gives a picture, 0 by 0 a file without picture
    // data, and an invalid size no file at all.
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shownSize"); // empty: the placeholder
    // Shrunk by the same factor in both directions, 700 / 5 = 140 and 500 / 5 = 100, so the
    // proportions stay.
    QTest::newRow("large photo shrunk") << "gross.jpg" << QSize(700, 500) << QSize(140, 100);
    QTest::newRow("small photo not enlarged") << "klein.png" << QSize(60, 80) << QSize(60, 80);
    QTest::newRow("no photo") << "" << QSize() << QSize();
    QTest::newRow("missing file") << "weg.jpg" << QSize() << QSize();
    QTest::newRow("not a picture") << "kaputt.jpg" << QSize(0, 0) << QSize();
}

void TestContactPanel::photo()
{
    QFETCH(QString, file);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shownSize);
    const QString images = s->install.dataDir + QStringLiteral("images/");
    // QSize(0, 0) is valid but empty, while QSize() is invalid; both tests are needed to tell the
    // broken file from the missing one.
    if (imageSize.isValid() && !imageSize.isEmpty()) {
        QImage image(imageSize, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(images + file));
    } else if (imageSize.isValid()) {
        QFile broken(images + file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
    }
    setRows({contact(QStringLiteral("Adam"), {{F::Photo, file}})}, 0);

    auto *photo = control<QLabel>("ImageKontakteFoto");
    auto *placeholder = control<QLabel>("ImageKontakteFotoLeer");
    // Its page is not the one shown.
    QCOMPARE(!photo->isHidden(), shownSize.isValid());
    // isHidden reports whether the label itself was hidden, regardless of its page, so photo and
    // placeholder can be checked as a pair of which one is on.
    QCOMPARE(!placeholder->isHidden(), !shownSize.isValid());
    if (shownSize.isValid())
        QCOMPARE(photo->pixmap().size(), shownSize);
    // A missing or broken photo must not keep the other fields of the contact from being filled.
    QCOMPARE(control<QLineEdit>("EditKontakteNachnameFirma")->text(), QStringLiteral("Adam"));
}

// Supplies a main function with the QApplication the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestContactPanel)
#include "tst_contactpanel.moc"
