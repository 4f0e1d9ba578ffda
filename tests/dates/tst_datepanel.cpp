/*
 * Drives the dates panel and its list as a user would and compares what lands in the table, the
 * state flags and the dates file. The path under test: selecting a row fills the panel, focus into
 * a field marks the dates modified, focus out writes that field into the selected record and, for
 * most fields, sorts the list again, and saving writes the rows to disk. The tests share the
 * window's table, its AppState, its settings and the recorder of message boxes. The expected
 * orders depend on init(), which sets the three sort keys and fills the categories.
 */
#include "app/widgets/windowparts.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/fieldclicks.h"
#include "support/startedwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolTip>

#include <memory>

namespace {

// The order matters to the categories test: ticks are written back in this order, and row 1, made
// current there, is Privat.
const QStringList kCategories = {QStringLiteral("Arbeit"), QStringLiteral("Privat"), QStringLiteral("Verein")};

} // namespace

// The dates view of the shown main window: the panel's fill, Enter and Exit through real focus
// changes, what the list commands' handlers add to the core's commands, the three-key order
// and the dates file behind them. Each test starts a window of its own.
class TestDatePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pickersShowAndStore_data();
    void pickersShowAndStore();
    void comboBoxes_data();
    void comboBoxes();
    void categories_data();
    void categories();
    void description_data();
    void description();
    void longDescriptionIsStoredAsItsDisplayedLines();
    void lineBreakTypedWithShiftIsStoredAsALine();
    void pickersAndBoxesStoreWhatTheUserChanges();
    void clickedPickerSectionTakesTypedDigits_data();
    void clickedPickerSectionTakesTypedDigits();
    void longTextsFromTheFileSurviveTabbingAndSaving();
    void enteredTextIsWhatTheFileHolds_data();
    void enteredTextIsWhatTheFileHolds();
    void exitWritesAndResorts_data();
    void exitWritesAndResorts();
    void enterMarksTheDatesModified_data();
    void enterMarksTheDatesModified();
    void enterWithoutSelectedRow_data();
    void enterWithoutSelectedRow();
    void typedValueBelongsToTheRowItWasTypedFor();
    void newDateIsAppendedLast();
    void copyTakesItsPlaceByTheCurrentColumn();
    void copyWithoutSelectedRow();
    void deleteSelectsTheRowBefore_data();
    void deleteSelectsTheRowBefore();
    void lastDateIsNotDeleted();
    void threeKeysFromSettingsAndDialog();
    void settingsOkResorts();
    void columnClickAfterResort();
    void loadEditSaveRoundTrip();
    void missingFileIsCreated();
    void thousandDatesLoadInThreeKeyOrder();
    void failedSaveKeepsTheChanges();
    void listNotLoadedIsNotSaved();
    void backupAndRestoreFromTheFileMenu();

private:
    // Looks a control up by object name and type and ends the program if there is none, so callers
    // use the result without a null check. The names used in the tests have to match the form's:
    // renaming a control there stops the tests that ask for it.
    template<class T> T *control(const char *name)
    {
        T *found = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QTableView *list() { return control<QTableView>("JvListViewTermine"); }
    // The live table behind the view, not a copy: selecting a row through it refills the panel and
    // moves the view's current row.
    ListTable &table() { return m_form->datesView()->table(); }
    AppState &state() { return m_form->state(); }
    // Replaces the list's rows (short rows padded to a whole record) and selects one.
    void setDates(const QList<QStringList> &rows, int selected = 0);
    QStringList topics();
    QStringList fields(int row);
    // Moves the focus as the user does: into the control, then on to the list.
    void enterAndLeave(QWidget *control);
    // Read from the settings at each call and returned by value, so a test that redirects
    // DatesFilePath has to remember the old path first.
    QString datesFilePath() { return m_form->settings().DatesFilePath; }
    // The row the list view shows as current: the selection as the user sees it.
    int viewRow() { return list()->currentIndex().row(); }

    // Owns the window and the box recorder; m_form and m_boxes only point into it and are valid
    // from init() until cleanup() destroys it.
    std::unique_ptr<StartedWindow> m_window;
    TForm1 *m_form = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
};

// A failing check leaves this function, and QtTest then skips the test, so no test runs on a
// window whose dates did not load. The remaining lines replace what the configuration brought with
// known values: date, time and priority as ascending keys and one record "A". The status line is
// emptied last, so a status text found later comes from the test's own action.
void TestDatePanel::init()
{
    m_window = std::make_unique<StartedWindow>();
    QVERIFY(m_window->start());
    m_form = m_window->form;
    m_boxes = m_window->boxes.get();
    QVERIFY(state().DatesLoaded);
    QCOMPARE(m_boxes->shown.size(), 0);
    m_form->ToolButtonTermineClick();
    WindowParts::fillCategoryList(appWindows().all(), QStringLiteral("CheckListBoxTermineKategorie"), kCategories);
    m_form->settings().ListViewSortDates1Field = DateRecord::DueDate;
    m_form->settings().ListViewSortDates2Field = DateRecord::DueTime;
    m_form->settings().ListViewSortDates3Field = DateRecord::Priority;
    m_form->konfigurationControls().SortAscending = {true, true, true};
    setDates({{"A"}});
    m_form->setStatusText(QString());
}

// The window is moved into a local variable before the check, because a failing QVERIFY2 returns
// at once: this way the window is destroyed in either case and m_window is empty for the next
// init(). The check itself fails a test during which a question came up that it had not expected.
void TestDatePanel::cleanup()
{
    const std::unique_ptr<StartedWindow> window = std::move(m_window);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// Rows go in as given, without a sort, so a test can start out of order. Only shorter rows are
// resized; one with a tenth field keeps it. The selection is set after the rows because it refers
// to them, and -1 means that no row is selected.
void TestDatePanel::setDates(const QList<QStringList> &rows, int selected)
{
    std::vector<ListRow> list;
    for (const QStringList &fields : rows) {
        ListRow row = ListRow::fromFields(fields);
        if (row.fieldCount() < DateRecord::FieldCount)
            row.resize(DateRecord::FieldCount);
        list.push_back(row);
    }
    table().setRows(std::move(list));
    table().setSelectedIndex(selected);
}

QStringList TestDatePanel::topics()
{
    QStringList captions;
    for (int i = 0; i < table().rowCount(); ++i)
        captions << table().row(i).caption();
    return captions;
}

// Puts the caption before the sub-items, so that positions match the record's field numbers: 0 is
// the topic, 1 the due date, 8 the description. mid(1, 4) of the result is therefore date, time,
// priority and status.
QStringList TestDatePanel::fields(int row)
{
    return QStringList{table().row(row).caption()} + table().row(row).subItems();
}

// The focus may land on a child of a composite control, hence the ancestor check. A failing
// QCOMPARE returns only from this helper and marks the test as failed; the calling test still goes
// on to its next line.
void TestDatePanel::enterAndLeave(QWidget *widget)
{
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget() == widget || widget->isAncestorOf(QApplication::focusWidget()), true);
    list()->setFocus(Qt::MouseFocusReason);
}

// --- Fill and Exit of each control ---

void TestDatePanel::pickersShowAndStore_data()
{
    QTest::addColumn<QString>("storedDate");
    QTest::addColumn<QString>("storedTime");
    QTest::addColumn<QDate>("shownDate");
    QTest::addColumn<QTime>("shownTime");
    QTest::addColumn<QString>("writtenDate");
    QTest::addColumn<QString>("writtenTime");

    const QDate none(1900, 1, 1);
    QTest::newRow("date and time") << "2024-03-05"
                                   << "09:30" << QDate(2024, 3, 5) << QTime(9, 30) << "2024-03-05"
                                   << "09:30";
    // What the pickers cannot read stays as it is while they show their "none" for it.
    QTest::newRow("one-digit month, day and hour") << "2024-3-5"
                                                   << "9:30" << none << QTime(0, 0) << "2024-3-5"
                                                   << "9:30";
    // Empty is the exception to that rule: merely passing through the pickers turns "" into
    // 1900-01-01 and 00:00, whereas a text such as "morgen" is kept.
    QTest::newRow("empty") << ""
                           << "" << none << QTime(0, 0) << "1900-01-01"
                           << "00:00";
    QTest::newRow("no date") << "1900-01-01"
                             << "00:00" << none << QTime(0, 0) << "1900-01-01"
                             << "00:00";
    // 2023 has no 29 February and a QTime ends within the hour 23, so neither value can be shown.
    QTest::newRow("impossible") << "2023-02-29"
                                << "24:00" << none << QTime(0, 0) << "2023-02-29"
                                << "24:00";
    QTest::newRow("unreadable") << "morgen"
                                << "abends" << none << QTime(0, 0) << "morgen"
                                << "abends";
    QTest::newRow("last day of a leap year") << "2024-12-31"
                                             << "23:59" << QDate(2024, 12, 31) << QTime(23, 59) << "2024-12-31"
                                             << "23:59";
}

void TestDatePanel::pickersShowAndStore()
{
    QFETCH(QString, storedDate);
    QFETCH(QString, storedTime);
    QFETCH(QDate, shownDate);
    QFETCH(QTime, shownTime);
    QFETCH(QString, writtenDate);
    QFETCH(QString, writtenTime);
    setDates({{"Termin", storedDate, storedTime}});
    auto *date = control<QDateEdit>("DateTimePickerTermineFaelligkeitsdatum");
    auto *time = control<QTimeEdit>("DateTimePickerTermineFaelligkeitszeit");
    QCOMPARE(date->date(), shownDate);
    QCOMPARE(time->time(), shownTime);
    QCOMPARE(date->text(), shownDate.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(time->text(), shownTime.toString(QStringLiteral("HH:mm")));

    enterAndLeave(date);
    QCOMPARE(table().field(0, 1), writtenDate);
    // The time is checked between the two visits: leaving the date picker writes field 1 and must
    // not touch field 2. With a single record, the sort after an exit cannot move it away from row
    // 0.
    QCOMPARE(table().field(0, 2), storedTime);
    enterAndLeave(time);
    QCOMPARE(table().field(0, 2), writtenTime);
}

void TestDatePanel::comboBoxes_data()
{
    QTest::addColumn<QString>("storedPriority");
    QTest::addColumn<QString>("storedStatus");
    QTest::addColumn<int>("priorityIndex");
    QTest::addColumn<int>("statusIndex");
    QTest::addColumn<QString>("writtenPriority");
    QTest::addColumn<QString>("writtenStatus");

    // Item 0 of either box is the empty text, so a stored "" gives index 0 and priority "3" gives
    // index 3, whereas -1 means that no item is chosen.
    QTest::newRow("set") << "3"
                         << "in Arbeit" << 3 << 2 << "3"
                         << "in Arbeit";
    QTest::newRow("empty") << ""
                           << "" << 0 << 0 << ""
                           << "";
    QTest::newRow("letters A to Z folded") << "9"
                                           << "ERLEDIGT" << 9 << 3 << "9"
                                           << "erledigt";
    // A text no item matches stays as it is while the box shows no item.
    QTest::newRow("other language and no priority") << "10"
                                                    << "done" << -1 << -1 << "10"
                                                    << "done";
    // The trailing blank keeps "OFFEN " from matching the item "offen", so the text is stored back
    // unchanged, blank included.
    QTest::newRow("umlaut not folded") << ""
                                       << "OFFEN " << 0 << -1 << ""
                                       << "OFFEN ";
}

void TestDatePanel::comboBoxes()
{
    QFETCH(QString, storedPriority);
    QFETCH(QString, storedStatus);
    QFETCH(int, priorityIndex);
    QFETCH(int, statusIndex);
    QFETCH(QString, writtenPriority);
    QFETCH(QString, writtenStatus);
    setDates({{"Termin", "2024-01-01", "", storedPriority, storedStatus}});
    auto *priority = control<QComboBox>("ComboBoxTerminePrio");
    auto *status = control<QComboBox>("ComboBoxTermineStatus");
    QCOMPARE(priority->currentIndex(), priorityIndex);
    QCOMPARE(status->currentIndex(), statusIndex);

    // Merely passing through a box stores what it shows, or the text it could not show.
    enterAndLeave(priority);
    enterAndLeave(status);
    QCOMPARE(table().field(0, 3), writtenPriority);
    QCOMPARE(table().field(0, 4), writtenStatus);
}

void TestDatePanel::categories_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("written");

    // Each name is stored between tildes of its own, so two neighbours meet in a double tilde. The
    // order in the field carries no meaning: Verein before Arbeit comes back as Arbeit before
    // Verein, the order of the list box.
    QTest::newRow("one") << "~Privat~" << QStringList{"Privat"} << "~Privat~";
    QTest::newRow("written in list order")
        << "~Verein~~Arbeit~" << QStringList{"Arbeit", "Verein"} << "~Arbeit~~Verein~";
    // A name without an entry in the list box has no tick to be rebuilt from, so leaving the box
    // drops it: Alt disappears here, and so does the lower-case privat in the next row.
    QTest::newRow("name no longer listed") << "~Alt~~Privat~" << QStringList{"Privat"} << "~Privat~";
    QTest::newRow("letter case counts") << "~privat~" << QStringList{} << "";
    QTest::newRow("empty") << "" << QStringList{} << "";
}

void TestDatePanel::categories()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, ticked);
    QFETCH(QString, written);
    setDates({{"Termin", "2024-01-01", "", "", "", "", stored}});
    auto *categories = control<QListWidget>("CheckListBoxTermineKategorie");
    QStringList shown;
    for (int i = 0; i < categories->count(); ++i) {
        if (categories->item(i)->checkState() == Qt::Checked)
            shown << categories->item(i)->text();
    }
    QCOMPARE(shown, ticked);

    // Entering keeps the field; leaving rewrites it from the ticks alone.
    categories->setFocus(Qt::TabFocusReason);
    // Makes Privat the current item, so that the checks at the end can see the exit clear it.
    // Being current is not being ticked, so this alone must not change the stored field.
    categories->setCurrentRow(1);
    QCOMPARE(table().field(0, 6), stored);
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().field(0, 6), written);
    QCOMPARE(categories->currentItem(), nullptr);
    QVERIFY(categories->selectedItems().isEmpty());
}

void TestDatePanel::description_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");

    // A tilde ends a line in the stored text. "a~~b" therefore has an empty line in the middle,
    // while a tilde at the very end adds none: "a~" shows "a" and is written back without it. A
    // last line that holds just a blank still counts as a line and stays.
    QTest::newRow("two lines") << "Anruf~Rückruf"
                               << "Anruf\nRückruf"
                               << "Anruf~Rückruf";
    QTest::newRow("empty line between") << "a~~b"
                                        << "a\n\nb"
                                        << "a~~b";
    QTest::newRow("tilde at the end") << "a~"
                                      << "a"
                                      << "a";
    QTest::newRow("lone tilde") << "~"
                                << ""
                                << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("blank line kept") << "a~ "
                                     << "a\n "
                                     << "a~ ";
}

void TestDatePanel::description()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    setDates({{"Termin", "2024-01-01", "", "", "", "", "", "", stored}});
    auto *memo = control<QTextEdit>("MemoTermineBeschreibung");
    QCOMPARE(memo->toPlainText(), shown);
    // After a fill the cursor stands at the start, so a long description is shown from its first
    // line.
    QCOMPARE(memo->textCursor().position(), 0);
    enterAndLeave(memo);
    QCOMPARE(table().field(0, 8), written);
}

void TestDatePanel::longDescriptionIsStoredAsItsDisplayedLines()
{
    setDates({{"Termin"}});
    auto *memo = control<QTextEdit>("MemoTermineBeschreibung");
    const QString typed = QStringLiteral(
        "Unterlagen für die Steuererklärung zusammenstellen, Belege sortieren und den Termin beim Berater "
        "rechtzeitig bestätigen lassen");
    memo->setFocus(Qt::TabFocusReason);
    memo->setPlainText(typed + QStringLiteral("\nEnde"));
    list()->setFocus(Qt::MouseFocusReason);
    const QString stored = table().field(0, 8);
    const QStringList pieces = stored.split(QLatin1Char('~'));
    // "Ende" comes from the explicit break and accounts for one piece. More than two pieces
    // therefore prove that the typed text itself was wrapped at least once; without a wrap the
    // comparisons below would show nothing.
    QVERIFY2(pieces.size() > 2, qPrintable(stored));
    QCOMPARE(pieces.last(), QStringLiteral("Ende"));
    // The blanks the lines break at stay with their lines: nothing typed is lost.
    QCOMPARE(pieces.mid(0, pieces.size() - 1).join(QString()), typed);

    // The wrap is the memo's, not the window's: typed again in a larger window, once its
    // layout has run (the list has grown), it is stored as before.
    const QSize windowSize = m_form->size();
    const int listWidth = list()->width();
    m_form->resize(windowSize + QSize(400, 200));
    QTRY_VERIFY(list()->width() > listWidth);
    memo->setFocus(Qt::TabFocusReason);
    memo->setPlainText(typed + QStringLiteral("\nEnde"));
    list()->setFocus(Qt::MouseFocusReason);
    m_form->resize(windowSize);
    QCOMPARE(table().field(0, 8), stored);

    // Read back, each stored piece is a line that needs no further wrap.
    table().setSelectedIndex(-1);
    // Coming back from no selection fills the memo from the record again, so this second exit
    // works on text whose breaks are the stored ones. Storing must be repeatable: a further visit
    // may not add or move a break.
    table().setSelectedIndex(0);
    memo->setFocus(Qt::TabFocusReason);
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().field(0, 8), stored);
}

// --- Enter and Exit rules ---

void TestDatePanel::lineBreakTypedWithShiftIsStoredAsALine()
{
    setDates({{"Termin"}});
    auto *memo = control<QTextEdit>("MemoTermineBeschreibung");
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(memo, QStringLiteral("Anruf"));
    // Shift+Return puts the line separator U+2028 into the text instead of starting a new
    // paragraph. It has to be stored as "~" like an ordinary break.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("Bank"));
    // A visible tooltip would mean that the separator had been refused as a character the file
    // cannot hold.
    QVERIFY(!QToolTip::isVisible());
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().field(0, 8), QStringLiteral("Anruf~Bank"));
    m_form->datesView()->ButtonTermineAbspeichernClick();
    // Seven empty fields lie between topic and description, hence the eight bars. Date and time
    // are empty because their pickers were not entered; a visit would have written 1900-01-01 and
    // 00:00.
    QVERIFY(readFile(datesFilePath()).startsWith("Termin||||||||Anruf~Bank\r\n"));
}

void TestDatePanel::pickersAndBoxesStoreWhatTheUserChanges()
{
    // The record starts with four texts the controls cannot show. Passing through would keep them,
    // but a change by the user has to replace each one: moving the priority box from no item to
    // item 0 stores the empty text instead of "10".
    setDates({{"Termin", "morgen", "abends", "10", "done"}});
    auto *date = control<QDateEdit>("DateTimePickerTermineFaelligkeitsdatum");
    auto *time = control<QTimeEdit>("DateTimePickerTermineFaelligkeitszeit");
    auto *priority = control<QComboBox>("ComboBoxTerminePrio");
    auto *status = control<QComboBox>("ComboBoxTermineStatus");
    const auto change = [this](QWidget *c, const std::function<void()> &edit) {
        c->setFocus(Qt::TabFocusReason);
        edit();
        list()->setFocus(Qt::MouseFocusReason);
    };
    change(date, [date] { date->setDate(QDate(2024, 5, 6)); });
    change(time, [time] { time->setTime(QTime(20, 15)); });
    change(priority, [priority] { priority->setCurrentIndex(0); });
    change(status, [status] { status->setCurrentIndex(1); });
    QCOMPARE(fields(0).mid(1, 4), (QStringList{"2024-05-06", "20:15", "", "offen"}));

    // A readable date and time set back to "none" are stored as such.
    change(date, [date] { date->setDate(QDate(1900, 1, 1)); });
    change(time, [time] { time->setTime(QTime(0, 0)); });
    QCOMPARE(fields(0).mid(1, 2), (QStringList{"1900-01-01", "00:00"}));
}

void TestDatePanel::clickedPickerSectionTakesTypedDigits_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("character"); // the click puts the cursor before it
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("written"); // due date and time

    const QString date = QStringLiteral("DateTimePickerTermineFaelligkeitsdatum");
    const QString time = QStringLiteral("DateTimePickerTermineFaelligkeitszeit");
    // Character positions count from 0: in 2024-03-05 position 1 lies in the year, 6 in the month
    // and 9 in the day; in 10:00 positions 0 and 1 lie in the hour and 4 in the minute.
    QTest::newRow("date, year") << date << 1 << "2024"
                                << "2025" << QStringList{"2025-03-05", "10:00"};
    QTest::newRow("date, day") << date << 9 << "05"
                               << "17" << QStringList{"2024-03-17", "10:00"};
    QTest::newRow("time, hour") << time << 1 << "10"
                                << "11" << QStringList{"2024-03-05", "11:00"};
    QTest::newRow("time, minute") << time << 4 << "00"
                                  << "45" << QStringList{"2024-03-05", "10:45"};
    // The typed separator leads on to the next section: 12 replaces the month, "-" moves to the
    // day and 24 replaces that.
    QTest::newRow("date, month, separator, day") << date << 6 << "03"
                                                 << "12-24" << QStringList{"2024-12-24", "10:00"};
    QTest::newRow("time, hour, separator, minute") << time << 1 << "10"
                                                   << "09:30" << QStringList{"2024-03-05", "09:30"};
    // Tab goes on to the next section, as before.
    QTest::newRow("time, hour, Tab, minute") << time << 0 << "10"
                                             << "\t30" << QStringList{"2024-03-05", "10:30"};
}

// A click into a section of the due date or time selects it, so that the digits typed next
// replace it.
void TestDatePanel::clickedPickerSectionTakesTypedDigits()
{
    QFETCH(QString, picker);
    QFETCH(int, character);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(QStringList, written);
    // The second record is dated later than the dates written here, 2025-03-05 being the latest,
    // so the sort on exit leaves the edited record in row 0. Its unchanged fields show that the
    // digits went into the selected record alone.
    setDates({{"Termin", "2024-03-05", "10:00"}, {"Zweiter", "2030-01-01", "12:00"}});
    // QDateTimeEdit is the base class of both QDateEdit and QTimeEdit, so one lookup serves either
    // picker. The selected text is asked of the line edit inside it.
    auto *p = m_form->findChild<QDateTimeEdit *>(picker);
    QVERIFY(p);

    clickFieldCharacter(p, character);
    QCOMPARE(QApplication::focusWidget(), p);
    QCOMPARE(p->findChild<QLineEdit *>()->selectedText(), selected);
    QTest::keyClicks(p, typed);
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(fields(0).mid(1, 2), written);
    QCOMPARE(fields(1).mid(1, 2), (QStringList{"2030-01-01", "12:00"}));
}

void TestDatePanel::longTextsFromTheFileSurviveTabbingAndSaving()
{
    // Both texts are longer than 32767 characters, the default maximum of a QLineEdit, so a field
    // left at that limit would cut them on the way through. The other fields already have the form
    // in which the panel writes them, including a listed category, so the visit must leave the
    // line the same byte for byte. The umlauts take one byte each in the file, which is why the
    // sizes in bytes can be compared with those of the fields.
    const QByteArray topic = QByteArray(40'000, 'T') + "\xe4";
    const QByteArray contact = "\xdc" + QByteArray(40'001, 'k');
    const QByteArray line = topic + "|2024-05-06|10:00|3|offen|x|~Arbeit~|" + contact + "|eins~zwei\r\n";
    writeFile(datesFilePath(), line);
    m_form->datesView()->ButtonTermineDatenEinlesenClick();
    QCOMPARE(table().rowCount(), 1);

    // The user tabs from the topic through every control to the description.
    auto *topicEdit = control<QLineEdit>("EditTermineThema");
    topicEdit->setFocus(Qt::TabFocusReason);
    QWidget *memo = control<QTextEdit>("MemoTermineBeschreibung");
    QStringList passed;
    // Tab is sent to whichever widget has the focus at that moment, so the real tab order is
    // followed. The limit of 20 ends the loop if the memo is not reached, and the names collected
    // then show where the focus went.
    while (QApplication::focusWidget() != memo) {
        passed << QApplication::focusWidget()->objectName();
        QVERIFY2(passed.size() < 20, qPrintable(passed.join(' ')));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(table().field(0, 0).size(), topic.size());
    QCOMPARE(table().field(0, 7).size(), contact.size());
    QVERIFY(state().DatesModified);
    m_form->datesView()->ButtonTermineAbspeichernClick();
    QCOMPARE(m_boxes->shown.size(), 0);
    QCOMPARE(readFile(datesFilePath()), line);
}

void TestDatePanel::enteredTextIsWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("pasted"); // else typed, one key a character
    QTest::addColumn<QString>("input"); // after "Reise "
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("leftOut"); // 0: no notice

    // The accents follow their letters as characters of their own, U+0301 and U+0308, and the
    // panel is to hold é and ü as single characters. Typed one key a character, the accent arrives
    // after its letter is already in the field, so the two have to be joined across key events.
    const QString decomposed = QStringLiteral("Rene\u0301e Mu\u0308ller");
    const QString composed = QStringLiteral("Reise Renée Müller");
    const QString topic = QStringLiteral("EditTermineThema");
    const QString description = QStringLiteral("MemoTermineBeschreibung");
    const int topicField = DateRecord::Topic;
    const int descriptionField = DateRecord::Description;
    // clang-format off
    QTest::newRow("topic typed")                  << topic << topicField << false << QStringLiteral("Łukasz") << QStringLiteral("Reise ukasz") << 1;
    QTest::newRow("contact pasted")               << QStringLiteral("EditTermineKontakt") << int(DateRecord::Contact) << true << QStringLiteral("Łódź") << QStringLiteral("Reise ódz") << 2;
    QTest::newRow("description typed")            << description << descriptionField << false << QStringLiteral("Łukasz") << QStringLiteral("Reise ukasz") << 1;
    QTest::newRow("description pasted")           << description << descriptionField << true  << QStringLiteral("Łódź")   << QStringLiteral("Reise ódz")    << 2;
    QTest::newRow("topic typed decomposed")       << topic << topicField << false << decomposed << composed << 0;
    QTest::newRow("contact pasted decomposed")    << QStringLiteral("EditTermineKontakt") << int(DateRecord::Contact) << true << decomposed << composed << 0;
    QTest::newRow("description typed decomposed") << description << descriptionField << false << decomposed << composed << 0;
    QTest::newRow("description pasted decomposed")<< description << descriptionField << true  << decomposed << composed << 0;
    // Carriage return and line feed together count as one break, so they give one blank and not
    // two.
    QTest::newRow("topic pasted CR LF")           << topic << topicField << true << QStringLiteral("a\r\nb") << QStringLiteral("Reise a b") << 0;
    QTest::newRow("contact pasted LF")            << QStringLiteral("EditTermineKontakt") << int(DateRecord::Contact) << true << QStringLiteral("Neu\nZeile") << QStringLiteral("Reise Neu Zeile") << 0;
    // clang-format on
}

// Text coming into the panel is what the dates file holds: composed, a character the file cannot
// hold refused as it comes in (the user is told, the rest of a paste kept), a line break in a
// one-line field one blank. The field, the list and the file after a new start agree.
void TestDatePanel::enteredTextIsWhatTheFileHolds()
{
    QFETCH(QString, controlName);
    QFETCH(int, field);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, shownAfter);
    QFETCH(int, leftOut);
    QStringList record{"Termin", "2024-05-06", "10:00", "", "", "", "", "", ""};
    // The field starts with "Reise " and End puts the cursor behind it, so the input has to join
    // existing text, and the blank at the end of that text must survive the fill.
    record[field] = QStringLiteral("Reise ");
    setDates({record});
    QWidget *c = m_form->datesView()->fieldControl(DateRecord::Field(field));
    QCOMPARE(c->objectName(), controlName);
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_End);
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        // QLineEdit and QTextEdit both have a slot named paste, so the call by name works for
        // either kind of field.
        QVERIFY(QMetaObject::invokeMethod(c, "paste"));
    } else {
        // Each character is sent as the text of its own key event, without a real key code, so
        // that letters outside ASCII and lone accents can be typed as well.
        for (const QChar ch : input)
            QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    const auto shown = [c] {
        return qobject_cast<QLineEdit *>(c) ? static_cast<QLineEdit *>(c)->text()
                                            : static_cast<QTextEdit *>(c)->toPlainText();
    };
    // The retry lets pending events run until the text has settled, so the check does not depend
    // on the correction happening within the key or paste event itself.
    QTRY_COMPARE(shown(), shownAfter);
    if (leftOut > 0) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), m_form->programTexts()[ProgramText::CharactersLeftOut].arg(leftOut));
    } else {
        QVERIFY(!QToolTip::isVisible());
    }

    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(table().field(0, field), shownAfter);
    if (field == DateRecord::Topic)
        QCOMPARE(list()->model()->index(0, 0).data().toString(), shownAfter);
    m_form->datesView()->ButtonTermineAbspeichernClick();
    const QByteArray bytes = readFile(datesFilePath());
    QVERIFY2(bytes.contains(AnsiText::encode(shownAfter)), bytes.constData());
    // A question mark is the usual substitute for a character an encoding lacks, and neither the
    // record nor the inputs contain one. Finding it would mean that a character had been replaced
    // on saving without notice.
    QVERIFY(!bytes.contains('?'));
    const std::vector<ListRow> read = DelimitedListFile::read(datesFilePath(), u'|');
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read.front().field(field), shownAfter);
}

void TestDatePanel::exitWritesAndResorts_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<bool>("resorts");
    QTest::newRow("topic") << "EditTermineThema" << true;
    QTest::newRow("due date") << "DateTimePickerTermineFaelligkeitsdatum" << true;
    QTest::newRow("due time") << "DateTimePickerTermineFaelligkeitszeit" << true;
    QTest::newRow("priority") << "ComboBoxTerminePrio" << true;
    QTest::newRow("status") << "ComboBoxTermineStatus" << true;
    // Leaving the check-off box or the categories writes their field without a new sort, so C, A,
    // B stays in place after these two.
    QTest::newRow("check off") << "CheckBoxTerminDeaktiviert" << false;
    QTest::newRow("categories") << "CheckListBoxTermineKategorie" << false;
    QTest::newRow("contact") << "EditTermineKontakt" << true;
    QTest::newRow("description") << "MemoTermineBeschreibung" << true;
}

void TestDatePanel::exitWritesAndResorts()
{
    QFETCH(QString, controlName);
    QFETCH(bool, resorts);
    // Out of the three-key order, as rows are after a header click.
    setDates({{"C", "2024-03-01"}, {"A", "2024-01-01"}, {"B", "2024-02-01"}}, 1);
    QWidget *widget = m_form->findChild<QWidget *>(controlName);
    QVERIFY(widget);
    // The selected record is A in row 1. After a sort its index has to become 0, and without one
    // it has to stay 1; checking the view's row as well catches a view still standing on the old
    // row number.
    enterAndLeave(widget);
    QCOMPARE(topics(), resorts ? (QStringList{"A", "B", "C"}) : (QStringList{"C", "A", "B"}));
    // The record keeps the selection wherever it went.
    QCOMPARE(table().selectedIndex(), topics().indexOf(QStringLiteral("A")));
    QCOMPARE(viewRow(), table().selectedIndex());
}

void TestDatePanel::enterMarksTheDatesModified_data()
{
    QTest::addColumn<bool>("inBracket");
    QTest::newRow("outside a command") << false;
    QTest::newRow("inside a command") << true;
}

// The mark for unsaved changes and the save button are separate things. Entering a field sets
// DatesModified in both cases, but while a command has the buttons switched off, the save button
// must stay disabled. The check after the focus has moved to the list shows that leaving the field
// does not clear the mark.
void TestDatePanel::enterMarksTheDatesModified()
{
    QFETCH(bool, inBracket);
    if (inBracket)
        m_form->ButtonGlobalSetButtonsZuClick();
    control<QLineEdit>("EditTermineKontakt")->setFocus(Qt::TabFocusReason);
    QVERIFY(state().DatesModified);
    QCOMPARE(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled(), !inBracket);
    list()->setFocus(Qt::MouseFocusReason);
    QVERIFY(state().DatesModified);
    if (inBracket)
        m_form->ButtonGlobalSetButtonsAufClick();
}

void TestDatePanel::enterWithoutSelectedRow_data()
{
    QTest::addColumn<QString>("controlName");
    // One control of each kind: line edit, picker, combo box, check list and memo.
    for (const char *name : {"EditTermineThema", "DateTimePickerTermineFaelligkeitsdatum", "ComboBoxTermineStatus",
                             "CheckListBoxTermineKategorie", "MemoTermineBeschreibung"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDatePanel::enterWithoutSelectedRow()
{
    QFETCH(QString, controlName);
    setDates({{"A", "2024-01-01"}, {"B", "2024-02-01"}}, -1);
    QWidget *widget = m_form->findChild<QWidget *>(controlName);
    widget->setFocus(Qt::TabFocusReason);
    // Comparing the whole list of texts demands exactly one message, so sending the focus back to
    // the list must not raise a second. The later checks show that the refused entry does not
    // count as a change and that no control wrote its own idea of empty, such as 1900-01-01, into
    // a record.
    QCOMPARE(m_boxes->texts(), QStringList{m_form->messages()[Msg::NoDateSelected]});
    QCOMPARE(QApplication::focusWidget(), list());
    QVERIFY(!state().DatesModified);
    // Leaving writes nothing without a selected row.
    QCOMPARE(fields(0), (QStringList{"A", "2024-01-01", "", "", "", "", "", "", ""}));
    QCOMPARE(fields(1), (QStringList{"B", "2024-02-01", "", "", "", "", "", "", ""}));
}

// When the selection changes while a field has the focus, the typed text has to be written into
// the old record before the panel is filled from the new one. In the other order "Z neu" would be
// overwritten by the fill or end up in record C.
void TestDatePanel::typedValueBelongsToTheRowItWasTypedFor()
{
    setDates({{"A", "2024-01-01"}, {"B", "2024-02-01"}, {"C", "2024-03-01"}}, 0);
    auto *topic = control<QLineEdit>("EditTermineThema");
    topic->setFocus(Qt::TabFocusReason);
    topic->selectAll();
    QTest::keyClicks(topic, QStringLiteral("Z neu"));
    // Another window selects a row while the field keeps the focus.
    table().setSelectedIndex(2);
    QCOMPARE(topics(), (QStringList{"Z neu", "B", "C"}));
    QCOMPARE(table().selectedIndex(), 2);
    QCOMPARE(viewRow(), 2);
    QCOMPARE(topic->text(), QStringLiteral("C"));

    // The same for a picker, whose text is typed into a part of its own.
    auto *date = control<QDateEdit>("DateTimePickerTermineFaelligkeitsdatum");
    date->setFocus(Qt::TabFocusReason);
    // 15 February keeps C behind B, dated 1 February, so the row numbers used below hold even
    // after a sort by date.
    date->setDate(QDate(2024, 2, 15));
    table().setSelectedIndex(1);
    QCOMPARE(topics(), (QStringList{"Z neu", "B", "C"}));
    QCOMPARE(table().row(2).field(1), QStringLiteral("2024-02-15"));
    QCOMPARE(date->date(), QDate(2024, 2, 1));
    table().setSelectedIndex(2);

    // A header click takes no focus: the contact typed is in its record before the sort.
    auto *contact = control<QLineEdit>("EditTermineKontakt");
    contact->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(contact, QStringLiteral("Ada"));
    // The click turns the ascending order left by the earlier exits into a descending one, so the
    // only filled contact comes first and C moves from row 2 to row 0. Had the sort run before the
    // write, the three contacts would have been level and nothing would have brought C to the top.
    m_form->datesView()->JvListViewTermineColumnClick(7);
    QCOMPARE(table().row(0).field(7), QStringLiteral("Ada"));
    QCOMPARE(table().row(0).caption(), QStringLiteral("C"));
}

// --- List commands ---

void TestDatePanel::newDateIsAppendedLast()
{
    // Both records have a date, and an empty date sorts before a filled one. A sort by the three
    // keys would thus have put the new record first; finding it in row 2 shows that it is appended
    // without a sort.
    setDates({{"B", "2024-02-01", "", "2"}, {"A", "2024-03-01"}}, 0);
    control<QPushButton>("ButtonTermineNeuerTermin")->click();
    QCOMPARE(table().rowCount(), 3);
    QCOMPARE(viewRow(), 2);
    // The panel shows the new, empty record.
    QCOMPARE(control<QLineEdit>("EditTermineThema")->text(), QString());
    QCOMPARE(control<QDateEdit>("DateTimePickerTermineFaelligkeitsdatum")->date(), QDate(1900, 1, 1));
    QCOMPARE(control<QComboBox>("ComboBoxTerminePrio")->currentText(), QString());
    QVERIFY(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QCOMPARE(m_form->statusText(), QStringLiteral("Neuer Termin erfolgreich eingefügt!"));
    QCOMPARE(control<QLabel>("LabelTermineAnzahl")->text(), m_form->messages()[Msg::Count] + QStringLiteral(" 3"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("EditTermineThema"));
    QVERIFY(state().ButtonsEnabled);
}

void TestDatePanel::copyTakesItsPlaceByTheCurrentColumn()
{
    // After the three-key order the list sorts by its first key, the due date.
    setDates({{"A", "2024-01-01"},
              {"B", "2024-02-01", "10:00", "1", "offen", "x", "~Privat~", "Ada", "x~y"},
              {"C", "2024-03-01"},
              {"", "2024-01-15"}},
             1);
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QCOMPARE(topics(), (QStringList{"A", "", "B", "C"}));
    m_form->findChild<QAction *>(QStringLiteral("MenuTerminListeTerminKopieren"))->trigger();
    QCOMPARE(topics(), (QStringList{"A", "", "B", "B", "C"}));
    // The copy is level with its original on the due date and lands behind it, so row 3 is the
    // copy and row 2 the original. The selection belongs to the copy, ready to be edited, and all
    // of its fields equal the original's.
    QCOMPARE(table().selectedIndex(), 3);
    QCOMPARE(viewRow(), 3);
    QCOMPARE(fields(3), fields(2));
    QCOMPARE(m_form->statusText(), QStringLiteral("Termin erfolgreich kopiert!"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("EditTermineThema"));
    QVERIFY(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());

    // A field being typed in is written into the record copied; the copy is not taken to its
    // place by the three keys, only by the caption's sort on the due date.
    setDates({{"Y", "2024-01-01", "09:00"}, {"X", "2024-01-01", "10:00"}}, 0);
    // The two records share their date, so the date alone leaves the copy last: Y, X, Y. The three
    // keys applied afterwards compare the time as well, 09:00 before 10:00, which gives Y, Y, X
    // and takes the selected copy from row 2 to row 1.
    m_form->datesView()->ButtonTermineCompareListviewClick();
    auto *contact = control<QLineEdit>("EditTermineKontakt");
    contact->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(contact, QStringLiteral("Ada"));
    m_form->findChild<QAction *>(QStringLiteral("MenuTerminListeTerminKopieren"))->trigger();
    QCOMPARE(topics(), (QStringList{"Y", "X", "Y"}));
    QCOMPARE(table().row(0).field(7), QStringLiteral("Ada"));
    QCOMPARE(table().row(2).field(7), QStringLiteral("Ada"));
    QCOMPARE(table().selectedIndex(), 2);
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QCOMPARE(table().selectedIndex(), 1);
    QCOMPARE(viewRow(), 1);

    // A copy without a topic does not sort: it stays last.
    setDates({{"A", "2024-01-01"}, {"", "2024-01-15"}, {"B", "2024-02-01"}, {"B", "2024-02-01"}, {"C", "2024-03-01"}});
    table().setSelectedIndex(1);
    list()->setFocus();
    // By its date, 15 January, the copy would belong in row 2, right behind its original. Staying
    // in row 5 shows that no sort took place.
    m_form->datesView()->ButtonTermineTerminKopierenClick();
    QCOMPARE(topics(), (QStringList{"A", "", "B", "B", "C", ""}));
    QCOMPARE(table().selectedIndex(), 5);
}

// A command refused for want of a selection still has to end in order: the user gets one box and a
// status text, the focus returns to the list, the buttons work again, and the save button stays
// off because nothing has changed.
void TestDatePanel::copyWithoutSelectedRow()
{
    setDates({{"A"}, {"B"}}, -1);
    m_form->datesView()->ButtonTermineTerminKopierenClick();
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_form->statusText(), QStringLiteral("Bitte wählen Sie zuerst einen Termin aus!"));
    QCOMPARE(QApplication::focusWidget(), list());
    QVERIFY(!control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QVERIFY(state().ButtonsEnabled);
}

void TestDatePanel::deleteSelectsTheRowBefore_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("status");
    // The first record has no row before it, so the selection goes to its successor, which has
    // moved up to index 0: B. Otherwise the previous row is taken: deleting B from A, B, C selects
    // A.
    QTest::newRow("first") << 0 << true << QStringList{"B", "C"} << "B"
                           << "Termin erfolgreich gelöscht!";
    QTest::newRow("middle") << 1 << true << QStringList{"A", "C"} << "A"
                            << "Termin erfolgreich gelöscht!";
    QTest::newRow("last") << 2 << true << QStringList{"A", "B"} << "B"
                          << "Termin erfolgreich gelöscht!";
    QTest::newRow("answered no") << 1 << false << QStringList{"A", "B", "C"} << "B"
                                 << "Termin-Löschung abgebrochen!";
}

void TestDatePanel::deleteSelectsTheRowBefore()
{
    QFETCH(int, selected);
    QFETCH(bool, answer);
    QFETCH(QStringList, remaining);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, status);
    setDates({{"A", "2024-01-01"}, {"B", "2024-02-01"}, {"C", "2024-03-01"}}, selected);
    // The answer is set before the click, because the question comes up while the click is being
    // handled. It doubles as the expected state of the save button further down: only a confirmed
    // deletion leaves something to save.
    m_boxes->setNextAnswer(answer);
    control<QPushButton>("ButtonTermineTerminLoeschen")->click();
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(topics(), remaining);
    QCOMPARE(table().selectedIndex(), remaining.indexOf(selectedAfter));
    QCOMPARE(viewRow(), table().selectedIndex());
    QCOMPARE(control<QLineEdit>("EditTermineThema")->text(), selectedAfter);
    QCOMPARE(m_form->statusText(), status);
    QCOMPARE(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled(), answer);
    QVERIFY(state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

// The command does not empty the list: with a single record left it shows one box, explains itself
// in the status line and keeps the row. As with other refused commands, the save button stays off,
// the buttons are enabled again and the focus goes back to the list.
void TestDatePanel::lastDateIsNotDeleted()
{
    setDates({{"A"}}, 0);
    m_form->datesView()->ButtonTermineTerminLoeschenClick();
    QCOMPARE(table().rowCount(), 1);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(
        m_form->statusText(),
        QStringLiteral("Der letzte verbleibende Termin kann nicht gelöscht werden! Sie können ihn aber abändern!"));
    QVERIFY(!control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QVERIFY(state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

// --- Order ---

void TestDatePanel::threeKeysFromSettingsAndDialog()
{
    const QList<QStringList> rows = {{"1", "2024-01-01", "09:00", "2"},
                                     {"2", "2024-02-01", "08:00", "1"},
                                     {"3", "2024-01-01", "08:00", "3"},
                                     {"4", "2024-02-01", "08:00", "1"},
                                     {"5", "2024-01-01", "09:00", "1", "", "", "", "", "", "extra"}};
    setDates(rows, 0);
    // Latest date first, earliest time first, priority ascending; 2 and 4 tie and keep their order.
    m_form->konfigurationControls().SortAscending = {false, true, true};
    // Rows 2 and 4 lead with 2024-02-01. Among the rest, 3 comes first at 08:00, and the two at
    // 09:00 are decided by priority: row 5 with "1" before row 1 with "2". The selected row 1
    // thereby moves from index 0 to index 4.
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QCOMPARE(topics(), (QStringList{"2", "4", "3", "5", "1"}));
    QCOMPARE(table().sortColumn(), 1);
    QVERIFY(!state().DatesSortAscending);
    QCOMPARE(table().selectedIndex(), topics().indexOf(QStringLiteral("1")));
    QCOMPARE(viewRow(), table().selectedIndex());

    // A key beyond the columns of a hand-edited config.ini reads empty: the other keys decide.
    m_form->settings().ListViewSortDates1Field = 12;
    // With 12, -1 and 9 the three keys all lie outside the columns 0 to 8, so the rows are level
    // in each key and a stable sort has to leave them in the order it found.
    m_form->settings().ListViewSortDates2Field = -1;
    m_form->settings().ListViewSortDates3Field = 9;
    // Descending on the third key gives the check its force: if field 9 were read, "extra" in row
    // 5 would beat the empty texts and bring that row to the top.
    m_form->konfigurationControls().SortAscending = {true, true, false};
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QCOMPARE(topics(), (QStringList{"2", "4", "3", "5", "1"}));
    // ... also for row 5, which carries a tenth field, and for the caption sort that follows.
    control<QLineEdit>("EditTermineThema")->setFocus(Qt::TabFocusReason);
    // Sorted by caption, "0" would come first. It stays last, so the sort on leaving the field
    // also finds the rows level and does not fall back on the topic.
    control<QLineEdit>("EditTermineThema")->setText(QStringLiteral("0"));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(topics(), (QStringList{"2", "4", "3", "5", "0"}));
}

void TestDatePanel::settingsOkResorts()
{
    setDates({{"A", "2024-01-01"}, {"B", "2024-02-01"}, {"C", "2024-03-01"}}, 0);
    TOKBottomDlgKonfiguration *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    KonfigurationControls controls = dialog->controls();
    // The directions are changed in a copy of the dialog's values and handed back to it. The list
    // then has to turn round through the settings command alone, without a field being left or a
    // header clicked.
    controls.SortAscending = {false, true, true};
    dialog->setControls(controls);
    m_form->settingsController().ButtonGlobalWriteKonfigClick();
    QCOMPARE(m_boxes->shown.size(), 0);
    QCOMPARE(topics(), (QStringList{"C", "B", "A"}));
    controls.SortAscending = {true, true, true};
    dialog->setControls(controls);
    m_form->settingsController().ButtonGlobalWriteKonfigClick();
    QCOMPARE(topics(), (QStringList{"A", "B", "C"}));
}

void TestDatePanel::columnClickAfterResort()
{
    setDates({{"B", "2024-01-01", "", "1"}, {"A", "2024-02-01", "", "3"}, {"C", "2024-03-01", "", "2"}}, 0);
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QHeaderView *header = list()->horizontalHeader();
    const auto clickColumn = [header](int column) {
        // A real mouse click 5 pixels into the section tests the way from the header to the
        // handler too, which a direct call of the handler would skip.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The first click turns the first key's direction, whatever column it is on.
    clickColumn(0);
    QCOMPARE(topics(), (QStringList{"C", "B", "A"}));
    clickColumn(0);
    QCOMPARE(topics(), (QStringList{"A", "B", "C"}));
    // The third click turns the direction to descending again, this time on the priority: 3, 2, 1
    // gives A, C, B. The selected record is B, so the selection has to arrive in row 2.
    clickColumn(3);
    QCOMPARE(topics(), (QStringList{"A", "C", "B"}));
    QCOMPARE(table().selectedIndex(), 2);
    QCOMPARE(viewRow(), 2);
    // The next field write brings the three keys back.
    enterAndLeave(control<QLineEdit>("EditTermineKontakt"));
    QCOMPARE(topics(), (QStringList{"B", "A", "C"}));
}

// --- The dates file ---

void TestDatePanel::loadEditSaveRoundTrip()
{
    // The four lines differ in form on purpose of the check: one has a category without tildes,
    // one a tenth field and one just two fields. The literal is split after \xfc because the f of
    // "fung" would otherwise be read as another hex digit of the escape.
    const QByteArray original = "Zahnarzt|2024-05-02|10:00|2||||Dr. Ohm|Kontrolle~Zahnstein\r\n"
                                "Bank|2024-05-01|||offen||Arbeit||\r\n"
                                "Steuer|2024-05-01|09:00|1|||~Arbeit~~Privat~||Pr\xfc"
                                "fung|extra\r\n"
                                "Kurz|2024-04-30\r\n";
    writeFile(datesFilePath(), original);
    m_form->datesView()->ButtonTermineDatenEinlesenClick();
    QCOMPARE(m_boxes->shown.size(), 0);
    // Bank and Steuer fall on the same day; the empty time of Bank sorts before 09:00 and puts it
    // first.
    QCOMPARE(topics(), (QStringList{"Kurz", "Bank", "Steuer", "Zahnarzt"}));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(control<QLineEdit>("EditTermineThema")->text(), QStringLiteral("Kurz"));
    QCOMPARE(control<QLabel>("LabelTermineAnzahl")->text(), m_form->messages()[Msg::Count] + QStringLiteral(" 4"));
    QVERIFY(state().ButtonsEnabled);
    QVERIFY(!control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());

    // The user picks the dentist, renames it and gives it a time before the bank's.
    table().setSelectedIndex(3);
    QCOMPARE(control<QTextEdit>("MemoTermineBeschreibung")->toPlainText(), QStringLiteral("Kontrolle\nZahnstein"));
    auto *topic = control<QLineEdit>("EditTermineThema");
    topic->setFocus(Qt::TabFocusReason);
    topic->setText(QStringLiteral("Zahnarzt Dr. Ohm"));
    auto *date = control<QDateEdit>("DateTimePickerTermineFaelligkeitsdatum");
    date->setFocus(Qt::TabFocusReason);
    // Once the date is left, the record still has its time of 10:00 and sorts behind Steuer at
    // 09:00, so it stays in row 3 until the time changes.
    date->setDate(QDate(2024, 5, 1));
    auto *time = control<QTimeEdit>("DateTimePickerTermineFaelligkeitszeit");
    time->setFocus(Qt::TabFocusReason);
    // 08:15 lies between Bank's empty time and Steuer's 09:00, so leaving the field moves the
    // record from row 3 to row 2, and the selection has to go with it.
    time->setTime(QTime(8, 15));
    list()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(topics(), (QStringList{"Kurz", "Bank", "Zahnarzt Dr. Ohm", "Steuer"}));
    QCOMPARE(table().selectedIndex(), 2);
    QCOMPARE(viewRow(), 2);
    QVERIFY(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());

    control<QPushButton>("ButtonTermineAbspeichern")->click();
    QCOMPARE(m_boxes->shown.size(), 0);
    // The rows come out evened, edited or not: Kurz is filled up to nine fields, which makes eight
    // bars, and the category of Bank gets its tildes. The tenth field of Steuer is kept, and the
    // rows stand in the order of the list, not that of the old file.
    QCOMPARE(readFile(datesFilePath()),
             QByteArray("Kurz|2024-04-30|||||||\r\n"
                        "Bank|2024-05-01|||offen||~Arbeit~||\r\n"
                        "Zahnarzt Dr. Ohm|2024-05-01|08:15|2||||Dr. Ohm|Kontrolle~Zahnstein\r\n"
                        "Steuer|2024-05-01|09:00|1|||~Arbeit~~Privat~||Pr\xfc"
                        "fung|extra\r\n"));
    QVERIFY(!control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QCOMPARE(m_form->statusText(), QStringLiteral("Datensatz-Liste erfolgreich gespeichert!"));
    QCOMPARE(QApplication::focusWidget(), list());
}

// Loading without a file creates one and replaces the two old rows with a single empty record, so
// the list is not left empty. The new record is no change by the user, so the save button stays
// disabled.
void TestDatePanel::missingFileIsCreated()
{
    QFile::remove(datesFilePath());
    setDates({{"A"}, {"B"}});
    m_form->datesView()->ButtonTermineDatenEinlesenClick();
    QVERIFY(QFile::exists(datesFilePath()));
    QCOMPARE(table().rowCount(), 1);
    QCOMPARE(viewRow(), 0);
    QCOMPARE(control<QLineEdit>("EditTermineThema")->text(), QString());
    QCOMPARE(control<QLabel>("LabelTermineAnzahl")->text(), m_form->messages()[Msg::Count] + QStringLiteral(" 1"));
    QVERIFY(!control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QVERIFY(state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

// With PENDREL_SCREENSHOTS set to a folder, the loaded view is saved there as a picture.
void TestDatePanel::thousandDatesLoadInThreeKeyOrder()
{
    const QStringList statuses{QString(), QStringLiteral("offen"), QStringLiteral("in Arbeit"),
                               QStringLiteral("erledigt")};
    QByteArray file;
    // The values follow from i alone, so each run sees the same data: i = 1 gives 2024-03-08,
    // 13:15 and priority 4. As 7 and 40 have no common factor, the dates jump about over the 40
    // days instead of arriving in order.
    for (int i = 0; i < 1000; ++i) {
        // 40 days, 8 times and 10 priorities: plenty of rows level in one or two keys.
        const QDate date = QDate(2024, 3, 1).addDays((i * 7) % 40);
        const QString time = i % 9 == 0 ? QString()
                                        : QStringLiteral("%1:%2")
                                              .arg(8 + (i * 5) % 8, 2, 10, QLatin1Char('0'))
                                              .arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
        const QString priority = i % 10 == 0 ? QString() : QString::number(1 + (i * 3) % 9);
        // Padding the number with zeros makes the text order of the captions the same as the order
        // of i: "Termin 0009" comes before "Termin 0010". The check of level rows compares
        // captions as text and relies on a clear order among them.
        const QStringList fields{QStringLiteral("Termin %1").arg(i, 4, 10, QLatin1Char('0')),
                                 date.toString(QStringLiteral("yyyy-MM-dd")),
                                 time,
                                 priority,
                                 statuses[i % 4],
                                 i % 13 == 0 ? QStringLiteral("x") : QString(),
                                 i % 3 == 0 ? QStringLiteral("~Arbeit~") : QStringLiteral("~Privat~"),
                                 QStringLiteral("Kontakt %1").arg(i % 50),
                                 QStringLiteral("Zeile 1~Zeile 2")};
        file += fields.join(QLatin1Char('|')).toLatin1() + "\r\n";
    }
    writeFile(datesFilePath(), file);
    // As at start, before any sort by a key.
    table().setSortColumn(0);
    // With column 0 as sort column the load has a caption order to start from, which the stable
    // three-key sort then keeps among level rows. A column left over from an earlier sort could
    // give level rows another order and fail the check below.
    m_form->datesView()->ButtonTermineDatenEinlesenClick();
    QCOMPARE(table().rowCount(), 1000);
    QCOMPARE(table().selectedIndex(), 0);
    for (int i = 1; i < table().rowCount(); ++i) {
        const QStringList a = fields(i - 1);
        const QStringList b = fields(i);
        // String lists are compared element by element and the first difference decides, which is
        // the order by date, then time, then priority. An empty time or priority comes before a
        // filled one.
        const QStringList keyA{a[1], a[2], a[3]};
        const QStringList keyB{b[1], b[2], b[3]};
        // Level rows keep the caption order of the load.
        QVERIFY2(keyA < keyB || (keyA == keyB && a[0] < b[0]),
                 qPrintable(a.join(u'|') + QStringLiteral(" / ") + b.join(u'|')));
    }
    QCOMPARE(control<QLineEdit>("EditTermineThema")->text(), table().row(0).caption());

    const QString folder = qEnvironmentVariable("PENDREL_SCREENSHOTS");
    if (!folder.isEmpty())
        m_form->grab().save(folder + QStringLiteral("/form1-dates-1000.png"));
}

void TestDatePanel::failedSaveKeepsTheChanges()
{
    const QString saved = datesFilePath();
    // A file where the data folder should be: nothing can be written below it.
    const QString blocked = m_window->install.root.path() + QStringLiteral("/blocked");
    writeFile(blocked, "x");
    m_form->settings().DatesFilePath = blocked + QStringLiteral("/dates.dtb");
    setDates({{"A"}, {"B"}}, 0);
    // Entering the topic marks the dates modified, so there is a change whose survival can be
    // checked after the failed save.
    enterAndLeave(control<QLineEdit>("EditTermineThema"));
    m_form->findChild<QAction *>(QStringLiteral("MenuTerminListeTermineSpeichern"))->trigger();
    // The path is put back before the checks, because a failing check leaves the function at once
    // and the window would then be closed with the blocked path still set.
    m_form->settings().DatesFilePath = saved;

    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY2(m_boxes->shown[0].text.contains(blocked + QStringLiteral("/dates.dtb")),
             qPrintable(m_boxes->shown[0].text));
    QCOMPARE(m_form->statusText(), QStringLiteral("Abbruch beim Speichern der Datensatz-Liste!"));
    QVERIFY(state().DatesModified);
    QVERIFY(control<QPushButton>("ButtonTermineAbspeichern")->isEnabled());
    QVERIFY(state().ButtonsEnabled);
    QVERIFY(!m_form->isClosing());
}

void TestDatePanel::listNotLoadedIsNotSaved()
{
    writeFile(datesFilePath(), "Alt|2024-01-01|||||||\r\n");
    setDates({{"Neu"}});
    // Without a successful load the rows in memory do not represent the file, and saving them
    // would wipe out what it holds. The command therefore refuses: Alt stays on disk, one box
    // appears, and DatesModified stays set so that the change is not taken as saved.
    state().DatesLoaded = false;
    state().DatesModified = true;
    m_form->datesView()->ButtonTermineAbspeichernClick();
    QCOMPARE(readFile(datesFilePath()), QByteArray("Alt|2024-01-01|||||||\r\n"));
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(state().DatesModified);
    QCOMPARE(m_form->statusText(), QStringLiteral("Abbruch beim Speichern der Datensatz-Liste!"));
}

void TestDatePanel::backupAndRestoreFromTheFileMenu()
{
    writeFile(datesFilePath(), "Alt|2024-01-01|||||||\r\n");
    const QString copy = m_window->install.root.path() + QStringLiteral("/copy.dtb");
    // Both file dialogs get the same path: the first answer is the target of the backup, the
    // second the source of the restore.
    m_window->dialogs->answers << copy << copy;

    m_form->findChild<QAction *>(QStringLiteral("MenuDateiDasiTermine"))->trigger();
    QCOMPARE(readFile(copy), QByteArray("Alt|2024-01-01|||||||\r\n"));
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(m_boxes->shown[0].text.startsWith(m_form->messages()[Msg::BackupDonePhotosHint]));
    QCOMPARE(m_form->statusText(), QStringLiteral("Datenbankdatei gesichert."));
    QVERIFY(state().ButtonsEnabled);

    // The copy now differs from both the dates file and the list, so "Gesichert" can get into the
    // dates file only through the restore.
    writeFile(copy, "Gesichert|2023-12-24|||||||\r\n");
    setDates({{"Neu"}});
    // Unsaved dates make the case worth testing: if the closing saved them, "Neu" would replace
    // the record just restored. The contacts are marked unchanged, so that they give the closing
    // no reason to ask.
    state().DatesModified = true;
    state().ContactsModified = false;
    m_boxes->shown.clear();
    m_boxes->setNextAnswer(true);
    m_form->findChild<QAction *>(QStringLiteral("MenuDateiDawiTermine"))->trigger();
    QCOMPARE(readFile(datesFilePath()), QByteArray("Gesichert|2023-12-24|||||||\r\n"));
    QCOMPARE(m_boxes->shown[0].kind, QStringLiteral("question"));
    // With both marks cleared, the list still in memory counts neither as changed nor as loaded,
    // which keeps it from being written over the restored file while the window closes.
    QVERIFY(!state().DatesModified);
    QVERIFY(!state().DatesLoaded);
    QVERIFY(m_form->isClosing());
    // The closing neither asked nor wrote the old list over the restored file.
    QCOMPARE(m_boxes->shown.size(), 2);
}

// Starts a full QApplication, since focus, clipboard, tooltips and mouse clicks need widgets and
// an event loop.
QTEST_MAIN(TestDatePanel)
#include "tst_datepanel.moc"
