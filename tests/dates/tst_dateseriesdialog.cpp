/*
 * Tests drive the series dialog through the main window's own click handler and then look at what
 * is left in the dates table, the status text and the recorded message boxes. For each test init()
 * starts a new window at a fixed time and cleanup() takes it down. Most tests fill the list with
 * setDates() and hand a callback to openSeries(), which runs it while the dialog is on screen and
 * closes the dialog afterwards. A test that goes on to create rows sets the answer to the
 * confirmation before that, because the question comes up inside the callback. What has to be
 * judged after the dialog is gone travels out in captured variables.
 */
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/daterecord.h"
#include "dates/seriesdatelist.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "lists/listtable.h"
#include "support/fieldclicks.h"
#include "support/startedwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The day counts as well as the clock: the dialog prefills Beginn with 10 March 2026 and Ende with
// 10 April 2027, and the expected dates below follow from that range.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));

// The 15th of each month from Beginn 2026-03-10 to Ende 2027-04-10. March 2026 still counts
// because the 15th is after the 10th, and 2027-04-15 falls outside, which leaves 13. Tests that
// untick dates use the positions in this list.
const QStringList kThirteenDates = {"2026-03-15", "2026-04-15", "2026-05-15", "2026-06-15", "2026-07-15",
                                    "2026-08-15", "2026-09-15", "2026-10-15", "2026-11-15", "2026-12-15",
                                    "2027-01-15", "2027-02-15", "2027-03-15"};

// A whole date record.
QStringList dateFields(const QString &topic, const QString &dueDate, const QString &time = QStringLiteral("09:30"))
{
    // The order is that of the record's fields in the dates file, as seriesSavedAndLoadedAgain()
    // shows. Apart from topic, due date and time the values are fixed, so a copy that loses or
    // swaps a field fails the comparison of whole rows.
    return {topic, dueDate, time, "2", "Offen", "x", "~Arbeit~", "Anna", "Zeile 1~Zeile 2"};
}

} // namespace

// "Als Serie kopieren" in the shown main window on 10 March 2026: the prefill, the dialog's
// inputs, labels and buttons, and the rows it creates.
class TestDateSeriesDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsAtFirst();
    void prefillAndThirteenDates();
    void heading_data();
    void heading();
    void dateWithoutDueDate();
    void everyInputResets_data();
    void everyInputResets();
    void tabThroughChangesNothing_data();
    void tabThroughChangesNothing();
    void clickOrChangeChoosesTheRhythm_data();
    void clickOrChangeChoosesTheRhythm();
    void clickIntoTheCheckedRhythmKeepsTheDates();
    void computedAndCreatedByKeyboard();
    void clickedDateSectionTakesTypedDigits();
    void countEditExit_data();
    void countEditExit();
    void noRowSelected();
    void nothingTicked();
    void answeredNo();
    void creating_data();
    void creating();
    void newRowsSortByTheCurrentColumn();
    void noThreeKeySortFollows();
    void sourceIsTheRowThePrefillFound();
    void failedCreationKeepsTheDialogOpen();
    void seriesSavedAndLoadedAgain();

private:
    using InDialog = std::function<void(TOKBottomDlgTerminserie *)>;
    // Finds a control by object name at any depth below the window. A wrong name or a type that
    // doesn't fit ends the whole test program through qFatal, so callers use the result without a
    // null check. T may be a base class, as with QWidget for the count label.
    template<class T> static T *part(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Looked up through the form at each call, so it can be used only after init() has set m_form.
    ListTable &table() { return m_form->datesView()->table(); }
    void setDates(const QList<QStringList> &rows, int selected);
    // Runs "Als Serie kopieren"; `inDialog` works in the shown dialog, which is then closed
    // unless it closed itself.
    void openSeries(const InDialog &inDialog);
    static void compute(TOKBottomDlgTerminserie *dialog);
    static QString countLabel(TOKBottomDlgTerminserie *dialog);
    static bool canCreate(TOKBottomDlgTerminserie *dialog);
    static void focus(QWidget *control);
    static void untick(TOKBottomDlgTerminserie *dialog, int item);
    QString message(Msg n) { return m_form->messages()[n]; }

    // Owns the window under test; m_form and m_boxes below only borrow from it and are valid from
    // init() until cleanup().
    std::unique_ptr<StartedWindow> m_window;
    // Stands in for the user when the series dialog appears: openSeries() gives it the work to do,
    // and its list of answered dialogs shows whether one came up at all.
    std::unique_ptr<TestDialogAnswerer> m_series;
    TForm1 *m_form = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
};

// Every test starts from a window of its own, so rows, ticks and message boxes from one test can't
// reach the next. QVERIFY leaves init() when the start fails, before the borrowed pointers are
// set.
void TestDateSeriesDialog::init()
{
    m_window = std::make_unique<StartedWindow>(kNow);
    QVERIFY(m_window->start());
    m_form = m_window->form;
    m_boxes = m_window->boxes.get();
    // The answerer is told the one dialog name it is responsible for.
    m_series = std::make_unique<TestDialogAnswerer>(QStringList{"OKBottomDlgTerminserie"});
    m_form->ToolButtonTermineClick();
    // Due date, time, priority, all ascending, is the three-key order that noThreeKeySortFollows()
    // sets up with the compare button.
    m_form->settings().ListViewSortDates1Field = DateRecord::DueDate;
    m_form->settings().ListViewSortDates2Field = DateRecord::DueTime;
    m_form->settings().ListViewSortDates3Field = DateRecord::Priority;
    m_form->konfigurationControls().SortAscending = {true, true, true};
    // Cleared last, so that a modified flag or a status text found later comes from the test's own
    // action and not from the start of the window.
    m_form->state().DatesModified = false;
    m_form->setStatusText(QString());
}

// The answerer goes before the window. The window is moved into a local because a failing QVERIFY2
// returns at once: the local is destroyed on that path too, and m_window is empty either way. A
// question no test expected fails the test here.
void TestDateSeriesDialog::cleanup()
{
    m_series.reset();
    const std::unique_ptr<StartedWindow> window = std::move(m_window);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// Replaces the whole list and then selects, since the index refers to the new rows. An index of -1
// means that no row is selected.
void TestDateSeriesDialog::setDates(const QList<QStringList> &rows, int selected)
{
    std::vector<ListRow> list;
    for (const QStringList &fields : rows)
        list.push_back(ListRow::fromFields(fields));
    table().setRows(std::move(list));
    table().setSelectedIndex(selected);
}

// The click returns only after the dialog has closed, so callers may check the outcome on the next
// line. A failed check inside `inDialog` leaves just that callback: the dialog is still rejected
// here, and the caller's remaining lines still run. This is why callers carry flags such as
// `closedItself` outside.
void TestDateSeriesDialog::openSeries(const InDialog &inDialog)
{
    // Capturing the callback by reference is enough because it lives in the caller until the click
    // below has returned. Each further openSeries() puts its own handler in place.
    m_series->onShown = [&inDialog](QDialog *shown) {
        auto *dialog = qobject_cast<TOKBottomDlgTerminserie *>(shown);
        QVERIFY(dialog);
        dialog->activateWindow();
        // Focus and key events depend on an active window, so the callback has to wait for the
        // activation.
        QTRY_VERIFY(dialog->isActiveWindow());
        inDialog(dialog);
        // A dialog that created its dates has closed itself and keeps its Accepted result;
        // rejecting is for the ones still open.
        if (dialog->isVisible())
            dialog->reject();
    };
    m_form->datesView()->ButtonTermineTerminAlsSerieKopierenClick();
}

// Presses the button instead of calling the computation, so the test takes the user's path.
// click() runs the connected slots before it returns, and the dates can be checked straight away.
void TestDateSeriesDialog::compute(TOKBottomDlgTerminserie *dialog)
{
    part<QPushButton>(dialog, "ButtonTerminserieTermineErmitteln")->click();
}

// The wording tells the states apart: "Anzahl:" with nothing computed, "Anzahl: 13" with all dates
// ticked, "Anzahl Ausgewählte: 12" once one is unticked.
QString TestDateSeriesDialog::countLabel(TOKBottomDlgTerminserie *dialog)
{
    return part<QLabel>(dialog, "LabelTerminserieAnzahl")->text();
}

bool TestDateSeriesDialog::canCreate(TOKBottomDlgTerminserie *dialog)
{
    return part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->isEnabled();
}

// Gives focus with the Tab reason on purpose. The dialog treats focus by mouse as choosing the
// rhythm an input belongs to, while focus by Tab leaves rhythm and dates alone, so this helper can
// prepare a step without changing what is tested.
void TestDateSeriesDialog::focus(QWidget *control)
{
    // Focus given in an inactive window comes with the window's activation: no Enter.
    QTRY_VERIFY(control->window()->isActiveWindow());
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
}

// As a click on the item's check box does.
void TestDateSeriesDialog::untick(TOKBottomDlgTerminserie *dialog, int item)
{
    // Setting the check state through the model sends the same change a click would, without
    // needing the item's position on screen. Items count from 0, so item 0 is the earliest date.
    QAbstractItemModel *model = part<QListView>(dialog, "CheckListBoxTerminserie")->model();
    QVERIFY(model->setData(model->index(item, 0), Qt::Unchecked, Qt::CheckStateRole));
}

// Takes the dialog directly instead of through openSeries(), so it sees the state before any
// prefill. The label shows it: "Anzahl: 0" here, but "Anzahl:" once the main window has opened the
// dialog for a date.
void TestDateSeriesDialog::controlsAtFirst()
{
    TOKBottomDlgTerminserie *dialog = appWindows().dialog<TOKBottomDlgTerminserie>();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Termin als Serie kopieren"));
    QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl: 0"));
    QVERIFY(!canCreate(dialog));
    // Being the default button is what lets Return in an input compute the dates, which the
    // keyboard tests build on.
    QVERIFY(part<QPushButton>(dialog, "ButtonTerminserieTermineErmitteln")->isDefault());
    QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieMonatlich")->isChecked());
    QLineEdit *count = part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage");
    QCOMPARE(count->text(), QStringLiteral("10"));
    // Two characters limit the count to 99, the largest value countEditExit() types.
    QCOMPARE(count->maxLength(), 2);
    // Plain text keeps a topic such as "<b>***</b> wichtig" from being shown as markup.
    QCOMPARE(part<QLabel>(dialog, "LabelTerminserieUeberschrift")->textFormat(), Qt::PlainText);

    // Builds the expected entries "1." to "last.", so items(12) ends with "12.".
    const auto items = [](int last) {
        QStringList list;
        for (int i = 1; i <= last; ++i)
            list << QString::number(i) + QLatin1Char('.');
        return list;
    };
    // Day boxes offer 31 entries whatever the month, month boxes 12, and the year and week
    // intervals 10.
    const QList<std::pair<const char *, int>> boxes = {
        {"ComboBoxTerminserieMonatlichTag", 31},  {"ComboBoxTerminserieMonatlichMonat", 12},
        {"ComboBoxTerminserieJaehrlichTag", 31},  {"ComboBoxTerminserieJaehrlichMonat", 12},
        {"ComboBoxTerminserieJaehrlichJahr", 10}, {"ComboBoxTerminserieWoechentlichWoche", 10}};
    for (const auto &[name, last] : boxes) {
        QComboBox *box = part<QComboBox>(dialog, name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QCOMPARE(texts, items(last));
        // A box holding only "1.", "2." and so on says nothing by itself to a screen reader, so
        // each needs a name that isn't blank.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty(), name);
    }

    // Esc is "Abbrechen": nothing is created.
    dialog->show();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// Opens the dialog three times: once to compute and untick, once to change the count and the
// rhythm, and once to see which of these two survived.
void TestDateSeriesDialog::prefillAndThirteenDates()
{
    // The date to copy is the second row, so a prefill that took the first one would show "Bank"
    // and the 1st instead of "Zahnarzt" and the 15th.
    setDates({dateFields("Bank", "2026-01-01"), dateFields("Zahnarzt", "2026-03-15")}, 1);
    bool shown = false;
    // An int with -1 as its start keeps "the callback never ran" apart from "the buttons were
    // disabled", which is 0.
    int buttonsEnabledMeanwhile = -1;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        shown = true;
        buttonsEnabledMeanwhile = m_form->state().ButtonsEnabled;
        QCOMPARE(part<QLabel>(dialog, "LabelTerminserieUeberschrift")->text(),
                 QStringLiteral("Den ausgewählten Termin (Zahnarzt...) wie folgt kopieren:"));
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieMonatlich")->isChecked());
        QCOMPARE(part<QComboBox>(dialog, "ComboBoxTerminserieMonatlichTag")->currentText(), QStringLiteral("15."));
        // Day and month of the yearly rhythm come from the due date 2026-03-15, hence "15." and
        // "3.".
        QCOMPARE(part<QComboBox>(dialog, "ComboBoxTerminserieJaehrlichTag")->currentText(), QStringLiteral("15."));
        QCOMPARE(part<QComboBox>(dialog, "ComboBoxTerminserieJaehrlichMonat")->currentText(), QStringLiteral("3."));
        for (const char *interval : {"ComboBoxTerminserieMonatlichMonat", "ComboBoxTerminserieJaehrlichJahr",
                                     "ComboBoxTerminserieWoechentlichWoche"})
            QCOMPARE(part<QComboBox>(dialog, interval)->currentText(), QStringLiteral("1."));
        // Beginn is today and not the due date, and Ende lies 13 months after it.
        QCOMPARE(part<QDateEdit>(dialog, "DateTimePickerTerminserieBeginn")->date(), QDate(2026, 3, 10));
        QCOMPARE(part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde")->date(), QDate(2027, 4, 10));
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl:"));
        // Opening computes nothing by itself; creating becomes possible only after the dates have
        // been worked out.
        QVERIFY(!canCreate(dialog));

        compute(dialog);
        QCOMPARE(dialog->dates().tickedTexts(), kThirteenDates);
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl: 13"));
        QVERIFY(canCreate(dialog));
        // The count is told where the focus goes.
        QCOMPARE(dialog->focusWidget(), part<QWidget>(dialog, "LabelTerminserieAnzahl"));

        // Unticking changes the label's wording as well as its number, and the date stays in the
        // list.
        untick(dialog, 0);
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl Ausgewählte: 12"));
        QVERIFY(canCreate(dialog));
    });
    QVERIFY(shown);
    QCOMPARE(buttonsEnabledMeanwhile, 0);
    // Closed without creating: nothing changed, the bracket is closed and the list has the focus.
    QCOMPARE(table().rowCount(), 2);
    QVERIFY(!m_form->state().DatesModified);
    QVERIFY(m_form->state().ButtonsEnabled);
    QCOMPARE(m_form->statusText(), QStringLiteral("Termin wird als Serie kopiert!"));
    // Focus returns through the event loop, so the check waits for it instead of comparing once.
    QTRY_COMPARE(m_form->focusWidget(), m_form->datesView()->list());

    // The count is kept from one opening to the next; the rest is prefilled anew.
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage")->setText(QStringLiteral("7"));
        part<QRadioButton>(dialog, "RadioButtonTerminserieWoechentlich")->setChecked(true);
    });
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        QCOMPARE(part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage")->text(), QStringLiteral("7"));
        // The weekly rhythm chosen in the opening before is gone, while the 7 is still there.
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieMonatlich")->isChecked());
        QCOMPARE(dialog->dates().count(), 0);
    });
}

void TestDateSeriesDialog::heading_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "Arzt"
                           << "Arzt...";
    // The topic has 40 characters and is cut after 30, "Jahresgespräch mit der Abteilu", before
    // the three dots are added. Short and empty topics get the dots too.
    QTest::newRow("40 characters") << "Jahresgespräch mit der Abteilungsleitung"
                                   << "Jahresgespräch mit der Abteilu...";
    QTest::newRow("markup and the mark itself") << "<b>***</b> wichtig"
                                                << "<b>***</b> wichtig...";
    QTest::newRow("empty") << ""
                           << "...";
}

// The text is carried out of the callback and compared once the dialog is closed, with the fixed
// words around the topic included.
void TestDateSeriesDialog::heading()
{
    QFETCH(QString, topic);
    QFETCH(QString, shown);
    setDates({dateFields(topic, "2026-03-15")}, 0);
    QString heading;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        heading = part<QLabel>(dialog, "LabelTerminserieUeberschrift")->text();
    });
    QCOMPARE(heading, QStringLiteral("Den ausgewählten Termin (") + shown + QStringLiteral(") wie folgt kopieren:"));
}

// With no due date to read from, the day and month boxes fall back to their first entry.
void TestDateSeriesDialog::dateWithoutDueDate()
{
    setDates({dateFields("Ohne Datum", "")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        for (const char *box : {"ComboBoxTerminserieMonatlichTag", "ComboBoxTerminserieJaehrlichTag",
                                "ComboBoxTerminserieJaehrlichMonat"})
            QCOMPARE(part<QComboBox>(dialog, box)->currentText(), QStringLiteral("1."));
    });
}

// One row per input. The monthly button is missing because it is already checked after the
// prefill, and clicking a checked radio button changes nothing.
void TestDateSeriesDialog::everyInputResets_data()
{
    QTest::addColumn<QString>("input");
    for (const char *name :
         {"ComboBoxTerminserieMonatlichTag", "ComboBoxTerminserieMonatlichMonat", "ComboBoxTerminserieJaehrlichTag",
          "ComboBoxTerminserieJaehrlichMonat", "ComboBoxTerminserieJaehrlichJahr",
          "ComboBoxTerminserieWoechentlichWoche", "MaskEditTerminserieTaeglichTage", "DateTimePickerTerminserieBeginn",
          "DateTimePickerTerminserieEnde", "RadioButtonTerminserieJaehrlich", "RadioButtonTerminserieTaeglich",
          "RadioButtonTerminserieWoechentlich"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Changing any input throws the computed dates away; checking a rhythm does too.
void TestDateSeriesDialog::everyInputResets()
{
    QFETCH(QString, input);
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        // Dates have to exist first, otherwise the empty list checked at the end would prove
        // nothing.
        compute(dialog);
        QCOMPARE(dialog->dates().count(), 13);
        QWidget *control = dialog->findChild<QWidget *>(input);
        QVERIFY(control);
        // Each branch sets a value that differs from the present one, since an unchanged value
        // sends no signal. The prefilled entries, 15., 3. and 1., all have a next one; the count
        // goes from 10 to 5.
        if (auto *box = qobject_cast<QComboBox *>(control))
            box->setCurrentIndex(box->currentIndex() + 1);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(QStringLiteral("5"));
        else if (auto *picker = qobject_cast<QDateEdit *>(control))
            picker->setDate(picker->date().addDays(1));
        else
            QTest::mouseClick(qobject_cast<QRadioButton *>(control), Qt::LeftButton);
        QCOMPARE(dialog->dates().count(), 0);
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl:"));
        QVERIFY(!canCreate(dialog));
    });
}

void TestDateSeriesDialog::tabThroughChangesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    // Going backwards arrives in Qt as Key_Backtab together with Shift, not as Key_Tab with Shift.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
}

// Passing through the inputs with Tab or Shift+Tab, all the way round, chooses no rhythm and keeps
// the computed dates with their ticks.
void TestDateSeriesDialog::tabThroughChangesNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        // One date is unticked so that a hidden recomputation shows: it would bring back 13 ticks
        // where 12 are expected.
        untick(dialog, 0);
        // A snapshot of each box, date and the count with its name, taken before and after the
        // round, so a failure tells which input moved.
        const auto values = [dialog] {
            QStringList texts;
            for (QComboBox *box : dialog->findChildren<QComboBox *>())
                texts << box->objectName() + QLatin1Char('=') + box->currentText();
            for (QDateEdit *picker : dialog->findChildren<QDateEdit *>())
                texts << picker->objectName() + QLatin1Char('=') + picker->date().toString(Qt::ISODate);
            texts << part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage")->text();
            return texts;
        };
        const QStringList before = values();
        QWidget *start = part<QRadioButton>(dialog, "RadioButtonTerminserieMonatlich");
        focus(start);
        QStringList passed;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            passed << QApplication::focusWidget()->objectName();
            // Stops the round if focus never comes back to its start; the names passed so far
            // become the failure message.
            QVERIFY2(passed.size() < 60, qPrintable(passed.join(QLatin1Char(' '))));
        } while (QApplication::focusWidget() != start);
        // Proves that the round really led through the inputs of the other rhythms. The create
        // button is among them because it is enabled while dates are ticked; a disabled one would
        // be left out by Tab.
        for (const char *input : {"ComboBoxTerminserieJaehrlichJahr", "MaskEditTerminserieTaeglichTage",
                                  "ComboBoxTerminserieWoechentlichWoche", "ButtonTerminserieTermineErstellen"})
            QVERIFY2(passed.contains(QLatin1String(input)), input);
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieMonatlich")->isChecked());
        QCOMPARE(values(), before);
        QCOMPARE(dialog->dates().count(), 13);
        QCOMPARE(dialog->dates().tickedCount(), 12);
        QVERIFY(canCreate(dialog));
    });
}

// Each input is tested in two ways, by click and by a changed value, and carries the radio button
// it should switch to.
void TestDateSeriesDialog::clickOrChangeChoosesTheRhythm_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<bool>("click"); // else a value changed by key
    const QList<std::pair<const char *, const char *>> inputs = {
        {"ComboBoxTerminserieJaehrlichTag", "RadioButtonTerminserieJaehrlich"},
        {"ComboBoxTerminserieJaehrlichMonat", "RadioButtonTerminserieJaehrlich"},
        {"ComboBoxTerminserieJaehrlichJahr", "RadioButtonTerminserieJaehrlich"},
        {"MaskEditTerminserieTaeglichTage", "RadioButtonTerminserieTaeglich"},
        {"ComboBoxTerminserieWoechentlichWoche", "RadioButtonTerminserieWoechentlich"}};
    for (const auto &[input, rhythm] : inputs) {
        QTest::addRow("%s clicked", input) << QString::fromLatin1(input) << QString::fromLatin1(rhythm) << true;
        QTest::addRow("%s changed", input) << QString::fromLatin1(input) << QString::fromLatin1(rhythm) << false;
    }
    // From the weekly rhythm back to the monthly one.
    for (const char *input : {"ComboBoxTerminserieMonatlichTag", "ComboBoxTerminserieMonatlichMonat"}) {
        QTest::addRow("%s clicked", input) << QString::fromLatin1(input) << "RadioButtonTerminserieMonatlich" << true;
        QTest::addRow("%s changed", input) << QString::fromLatin1(input) << "RadioButtonTerminserieMonatlich" << false;
    }
}

// A click into an input of another rhythm, or a value changed there, chooses that rhythm and
// throws the computed dates away.
void TestDateSeriesDialog::clickOrChangeChoosesTheRhythm()
{
    QFETCH(QString, input);
    QFETCH(QString, rhythm);
    QFETCH(bool, click);
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        // The monthly rhythm is the prefilled one, so its inputs can prove a switch only when
        // another rhythm is chosen first.
        if (rhythm == QLatin1String("RadioButtonTerminserieMonatlich"))
            part<QRadioButton>(dialog, "RadioButtonTerminserieWoechentlich")->setChecked(true);
        compute(dialog);
        QVERIFY(dialog->dates().count() > 0);
        // Puts focus outside the tested input, so the click or focus that follows is a true change
        // of focus.
        focus(part<QPushButton>(dialog, "ButtonTerminserieTermineErmitteln"));
        QWidget *control = dialog->findChild<QWidget *>(input);
        QVERIFY(control);
        if (click) {
            // Five pixels from the left edge at half height hits the text part of the input.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2));
            // A drop-down opens its list: Escape closes it unchanged.
            if (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            // While a popup is open, focus belongs to it; the focus check has to wait until it has
            // closed.
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTRY_COMPARE(QApplication::focusWidget(), control);
        } else {
            focus(control);
            // Reaching the input by Tab must not have thrown the dates away yet, so the reset
            // below comes from the changed value alone.
            QCOMPARE(dialog->dates().count() > 0, true);
            if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                // Selecting all makes the typed 5 replace the old text; appended to "10" it would
                // run into the limit of two characters.
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("5"));
            } else {
                QTest::keyClick(control, Qt::Key_Down);
            }
        }
        QVERIFY(part<QRadioButton>(dialog, qPrintable(rhythm))->isChecked());
        QCOMPARE(dialog->dates().count(), 0);
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl:"));
        QVERIFY(!canCreate(dialog));
    });
}

// Clicking into an input of the rhythm already chosen changes nothing; computing goes by the
// rhythm the inputs chose.
void TestDateSeriesDialog::clickIntoTheCheckedRhythmKeepsTheDates()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        auto *day = part<QComboBox>(dialog, "ComboBoxTerminserieMonatlichTag");
        // The mouse focus reason stands for a click without opening the drop-down list.
        day->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), day);
        QCOMPARE(dialog->dates().count(), 13);
        QVERIFY(canCreate(dialog));

        auto *weeks = part<QComboBox>(dialog, "ComboBoxTerminserieWoechentlichWoche");
        weeks->setFocus(Qt::MouseFocusReason);
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieWoechentlich")->isChecked());
        // Weekly starts on Beginn, a Tuesday, whatever the due date's weekday.
        compute(dialog);
        QCOMPARE(dialog->dates().tickedTexts().first(), QStringLiteral("2026-03-10"));
        // From 2026-03-10 to 2027-04-10 are 396 days, that is 56 whole weeks and 4 days. Counting
        // the first day gives 57 dates, the last one 2027-04-06.
        QCOMPARE(dialog->dates().count(), 57);

        part<QComboBox>(dialog, "ComboBoxTerminserieJaehrlichJahr")->setFocus(Qt::MouseFocusReason);
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieJaehrlich")->isChecked());
        compute(dialog);
        // The yearly rhythm goes by the prefilled 15. and 3.; two such days lie within the range.
        QCOMPARE(dialog->dates().tickedTexts(), QStringList({"2026-03-15", "2027-03-15"}));
    });
}

// With the keyboard alone: Return computes, Space unticks a date, Tab goes on to "Termine
// erstellen" and Return there creates the dates left ticked.
void TestDateSeriesDialog::computedAndCreatedByKeyboard()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    m_boxes->setNextAnswer(true);
    bool closedItself = false;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        auto *end = part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde");
        focus(end);
        // Return in the date field reaches the default button, "Termine ermitteln".
        QTest::keyClick(end, Qt::Key_Return);
        QCOMPARE(dialog->dates().count(), 13);
        auto *list = part<QListView>(dialog, "CheckListBoxTerminserie");
        focus(list);
        // Home makes the first date the current item, which is the one Space then unticks.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(dialog->dates().tickedCount(), 12);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Has to be noted inside the callback, because openSeries() closes the dialog in any case
        // and a check afterwards would always find it closed.
        closedItself = !dialog->isVisible();
    });
    QVERIFY(closedItself);
    // One source and 12 copies. Since the March date was unticked, the row after the source is the
    // one for April.
    QCOMPARE(table().rowCount(), 13);
    QCOMPARE(table().row(1).field(DateRecord::DueDate), kThirteenDates[1]);
}

// As in the panels, a click into a section of a date selects it for the digits typed next.
void TestDateSeriesDialog::clickedDateSectionTakesTypedDigits()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        auto *end = part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde");
        const QDate prefilled = end->date();
        // The third character of the field belongs to the year, so the whole year gets selected
        // and the digits typed next replace it: 2027-04-10 becomes 2030-04-10.
        clickFieldCharacter(end, 2);
        QCOMPARE(QApplication::focusWidget(), end);
        QCOMPARE(end->findChild<QLineEdit *>()->selectedText(), QString::number(prefilled.year()));
        QTest::keyClicks(end, QStringLiteral("2030"));
        QCOMPARE(end->date(), QDate(2030, prefilled.month(), prefilled.day()));
    });
}

// `typed` goes in by key, `kept` is what the edit holds once focus has left it. Numbers from 1 to
// 99 stay, while zero, nothing, letters and a minus sign end up as 10.
void TestDateSeriesDialog::countEditExit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("1") << "1"
                       << "1";
    QTest::newRow("99") << "99"
                        << "99";
    QTest::newRow("5") << "5"
                       << "5";
    QTest::newRow("0") << "0"
                       << "10";
    QTest::newRow("nothing") << ""
                             << "10";
    QTest::newRow("letters") << "ab"
                             << "10";
    QTest::newRow("minus") << "-1"
                           << "10";
}

void TestDateSeriesDialog::countEditExit()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        QLineEdit *count = part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage");
        focus(count);
        count->selectAll();
        // Emptying the edit with a key is already a change, so the daily rhythm is chosen even in
        // the row where nothing is typed.
        QTest::keyClick(count, Qt::Key_Backspace);
        QTest::keyClicks(count, typed);
        QVERIFY(part<QRadioButton>(dialog, "RadioButtonTerminserieTaeglich")->isChecked());
        // Enter before the edit is left computes with what it holds.
        QTest::keyClick(count, Qt::Key_Return);
        // Before focus leaves there is no fallback yet: "0", "ab" and "-1" give no dates, "5"
        // gives five. toInt() returns 0 for text that is no number.
        QCOMPARE(dialog->dates().count(), typed.toInt() > 0 ? typed.toInt() : 0);
        // Moving on to another input triggers the correction of the text, which the next line
        // reads.
        focus(part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde"));
        QCOMPARE(count->text(), kept);
        compute(dialog);
        // The daily rhythm produces as many dates as the edit says, starting on Beginn, so after
        // the fallback there are 10.
        QCOMPARE(dialog->dates().count(), kept.toInt());
        QCOMPARE(dialog->dates().tickedTexts().first(), QStringLiteral("2026-03-10"));
    });
}

// Calls the click handler directly, as no dialog is expected: the answerer's list stays empty and
// one message takes its place. The buttons and the list's focus must come back on this early way
// out as well.
void TestDateSeriesDialog::noRowSelected()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, -1);
    m_form->datesView()->ButtonTermineTerminAlsSerieKopierenClick();
    QCOMPARE(m_series->answered, QStringList());
    QCOMPARE(m_boxes->texts(), QStringList{message(Msg::NoDateSelected)});
    QCOMPARE(m_form->statusText(), QStringLiteral("Bitte wählen Sie zuerst einen Termin aus!"));
    QVERIFY(m_form->state().ButtonsEnabled);
    QTRY_COMPARE(m_form->focusWidget(), m_form->datesView()->list());
}

void TestDateSeriesDialog::nothingTicked()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    bool stayedOpen = false;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        // Two daily dates keep the unticking short; both have to go to reach the count 0.
        part<QLineEdit>(dialog, "MaskEditTerminserieTaeglichTage")->setText(QStringLiteral("2"));
        part<QRadioButton>(dialog, "RadioButtonTerminserieTaeglich")->setChecked(true);
        compute(dialog);
        untick(dialog, 0);
        untick(dialog, 1);
        QCOMPARE(countLabel(dialog), QStringLiteral("Anzahl Ausgewählte: 0"));
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
        stayedOpen = dialog->isVisible();
    });
    QVERIFY(stayedOpen);
    // Only the hint appears and no confirmation, so nothing had to be answered beforehand.
    QCOMPARE(m_boxes->texts(), QStringList{message(Msg::NothingTicked)});
    QCOMPARE(table().rowCount(), 1);
}

void TestDateSeriesDialog::answeredNo()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    bool stayedOpen = false;
    // The answer is "no" to the confirmation. The dialog then stays open with no second box, no
    // new row and no modified flag.
    m_boxes->setNextAnswer(false);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
        stayedOpen = dialog->isVisible();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(table().rowCount(), 1);
    QVERIFY(!m_form->state().DatesModified);
}

void TestDateSeriesDialog::creating_data()
{
    QTest::addColumn<int>("ticked");
    QTest::addColumn<QString>("question");
    // One date is asked for in the singular without a number, several in the plural with their
    // count.
    QTest::newRow("one") << 1 << "Soll der ausgewählte Termin erstellt werden?";
    QTest::newRow("three") << 3 << "Sollen die 3 ausgewählten Termine erstellt werden?";
}

void TestDateSeriesDialog::creating()
{
    QFETCH(int, ticked);
    QFETCH(QString, question);
    setDates({dateFields("Zahnarzt", "2026-03-15"), dateFields("Arzt", "2026-01-01")}, 0);
    // Disabled by hand so that finding it enabled at the end shows that creating the dates did it.
    QPushButton *save = part<QPushButton>(m_form, "ButtonTermineAbspeichern");
    save->setEnabled(false);
    m_boxes->setNextAnswer(true);
    bool closedItself = false;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        // Leaves the first `ticked` of the 13 dates ticked.
        for (int i = ticked; i < 13; ++i)
            untick(dialog, i);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
        closedItself = !dialog->isVisible();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    QVERIFY(closedItself);
    // First the question, then the notice that the dates were created.
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown[0].kind, QStringLiteral("question"));
    QCOMPARE(m_boxes->shown[0].title, message(Msg::Confirmation));
    QCOMPARE(m_boxes->shown[0].text, question);
    QCOMPARE(m_boxes->shown[1].text, message(Msg::DatesCreated));

    // Appended at the end (the list sorts by the caption: "Zahnarzt" comes last anyway), each a
    // whole copy of the source with its own due date.
    QCOMPARE(table().rowCount(), 2 + ticked);
    // Copies stand from row 2 on, behind the two rows already there. With three ticked, rows 2, 3
    // and 4 carry 2026-03-15, 2026-04-15 and 2026-05-15; the first repeats the source's own due
    // date.
    for (int i = 0; i < ticked; ++i)
        QCOMPARE(table().row(2 + i).fields(), dateFields("Zahnarzt", kThirteenDates[i]));
    QCOMPARE(table().selectedRow()->field(DateRecord::DueDate), QStringLiteral("2026-03-15"));
    QCOMPARE(m_form->statusText(), QStringLiteral("Termin erfolgreich kopiert!"));
    QCOMPARE(part<QLabel>(m_form, "LabelTermineAnzahl")->text(), QStringLiteral("Anzahl: %1").arg(2 + ticked));
    QVERIFY(m_form->state().DatesModified);
    QVERIFY(m_form->state().ButtonsEnabled);
    QVERIFY(save->isEnabled());
    QTRY_COMPARE(m_form->focusWidget(), m_form->datesView()->list());
}

// The new rows take their places under the list's sort column and direction, the source stays
// selected.
void TestDateSeriesDialog::newRowsSortByTheCurrentColumn()
{
    setDates({dateFields("Bank", "2026-05-01"), dateFields("Zahnarzt", "2026-03-15"), dateFields("Arzt", "2026-04-20")},
             1);
    // Descending by due date differs both from the order by caption and from the order in which
    // the copies are added, so the final order can come only from this column and direction.
    table().setSortColumn(DateRecord::DueDate);
    table().setSortAscending(false);
    m_boxes->setNextAnswer(true);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        part<QComboBox>(dialog, "ComboBoxTerminserieMonatlichMonat")->setCurrentIndex(1); // every 2nd month
        compute(dialog);
        QCOMPARE(dialog->dates().tickedTexts(),
                 QStringList({"2026-03-15", "2026-05-15", "2026-07-15", "2026-09-15", "2026-11-15", "2027-01-15",
                              "2027-03-15"}));
        // Seven dates fit the range at every second month; the first three stay ticked:
        // 2026-03-15, 2026-05-15 and 2026-07-15.
        for (int i = 3; i < 7; ++i)
            untick(dialog, i);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
    });
    QStringList order;
    for (int i = 0; i < table().rowCount(); ++i)
        order << table().row(i).caption() + QLatin1Char(' ') + table().row(i).field(DateRecord::DueDate);
    QCOMPARE(order,
             QStringList({"Zahnarzt 2026-07-15", "Zahnarzt 2026-05-15", "Bank 2026-05-01", "Arzt 2026-04-20",
                          "Zahnarzt 2026-03-15", "Zahnarzt 2026-03-15"}));
    // The source and its first copy share the due date 2026-03-15 and take rows 4 and 5. The
    // source stays ahead of the copy and keeps the selection, in the table and in the view alike.
    QCOMPARE(table().selectedIndex(), 4);
    QCOMPARE(part<QTableView>(m_form, "JvListViewTermine")->currentIndex().row(), 4);
}

// After a three-key order (due date, time, priority), a new row due on an existing row's day but
// earlier in time stands after it: only the one-column sort runs.
void TestDateSeriesDialog::noThreeKeySortFollows()
{
    setDates({dateFields("Arzt", "2026-04-15", "10:00"), dateFields("Bank", "2026-03-15", "08:00")}, 0);
    // Sorts by the three keys once, which puts Bank (15 March) before Arzt (15 April).
    m_form->datesView()->ButtonTermineCompareListviewClick();
    QCOMPARE(table().row(0).caption(), QStringLiteral("Bank"));
    table().setSelectedIndex(0);
    m_boxes->setNextAnswer(true);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        // Ends the range one day after 15 April, so that just two dates result and the second
        // falls on Arzt's day.
        part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde")->setDate(QDate(2026, 4, 16));
        compute(dialog);
        QCOMPARE(dialog->dates().tickedTexts(), QStringList({"2026-03-15", "2026-04-15"}));
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
    });
    QStringList order;
    for (int i = 0; i < table().rowCount(); ++i)
        order << table().row(i).caption() + QLatin1Char(' ') + table().row(i).field(DateRecord::DueDate)
                + QLatin1Char(' ') + table().row(i).field(DateRecord::DueTime);
    // With time as a second key, Bank at 08:00 would stand before Arzt at 10:00 on 2026-04-15.
    // Sorted by due date alone the two are equal, and the added row stays behind.
    QCOMPARE(order,
             QStringList(
                 {"Bank 2026-03-15 08:00", "Bank 2026-03-15 08:00", "Arzt 2026-04-15 10:00", "Bank 2026-04-15 08:00"}));
}

// An alarm window's "Öffnen" may select another row while the dialog is open; the copies are
// still of the date the dialog was opened for.
void TestDateSeriesDialog::sourceIsTheRowThePrefillFound()
{
    setDates({dateFields("Arzt", "2026-01-01"), dateFields("Zahnarzt", "2026-03-15")}, 1);
    m_boxes->setNextAnswer(true);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        for (int i = 1; i < 13; ++i)
            untick(dialog, i);
        // Moves the selection to "Arzt" after the prefill. Reading the selected row only when
        // creating would copy the wrong date.
        table().setSelectedIndex(0);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
    });
    QCOMPARE(table().rowCount(), 3);
    QCOMPARE(table().row(2).fields(), dateFields("Zahnarzt", "2026-03-15"));
    // The later selection is left as it is; creating doesn't pull it back to the source.
    QCOMPARE(table().selectedIndex(), 0);
}

void TestDateSeriesDialog::failedCreationKeepsTheDialogOpen()
{
    setDates({dateFields("Arzt", "2026-01-01"), dateFields("Zahnarzt", "2026-03-15")}, 1);
    m_boxes->setNextAnswer(true);
    bool stayedOpen = false;
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        compute(dialog);
        // No command can delete a row while the dialog is open; here the row goes from under it.
        table().removeRow(1);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
        stayedOpen = dialog->isVisible();
    });
    QVERIFY(stayedOpen);
    // The confirmation was shown and answered yes, but the notice of success must not follow. The
    // failure is told in the status text, and the dialog stays open.
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(table().rowCount(), 1);
    QCOMPARE(m_form->statusText(), QStringLiteral("Abbruch beim Kopieren des Termins!"));
    QCOMPARE(part<QLabel>(m_form, "LabelTermineAnzahl")->text(), QStringLiteral("Anzahl: 1"));
    QVERIFY(!m_form->state().DatesModified);
}

// The dates file holds the series as whole records once saved, and reads them back.
void TestDateSeriesDialog::seriesSavedAndLoadedAgain()
{
    setDates({dateFields("Zahnarzt", "2026-03-15")}, 0);
    m_boxes->setNextAnswer(true);
    openSeries([&](TOKBottomDlgTerminserie *dialog) {
        part<QRadioButton>(dialog, "RadioButtonTerminserieJaehrlich")->setChecked(true);
        // With Ende on 2029-01-01 the yearly dates are 15 March of 2026, 2027 and 2028; the one of
        // 2029 would be too late.
        part<QDateEdit>(dialog, "DateTimePickerTerminserieEnde")->setDate(QDate(2029, 1, 1));
        compute(dialog);
        part<QPushButton>(dialog, "ButtonTerminserieTermineErstellen")->click();
    });
    m_form->datesView()->ButtonTermineAbspeichernClick();
    // Saving clears the modified flag that creating had set.
    QVERIFY(!m_form->state().DatesModified);

    QFile file(m_form->settings().DatesFilePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Everything after the due date, the same for source and copies: fields parted by "|", a line
    // ended by CR and LF, and each "~" written as it stands in the field.
    const QByteArray record = "|09:30|2|Offen|x|~Arbeit~|Anna|Zeile 1~Zeile 2\r\n";
    // Four records: the source first, then its three copies, of which the first has the same due
    // date. Comparing all the bytes also rules out a header or a trailing line.
    QCOMPARE(file.readAll(),
             "Zahnarzt|2026-03-15" + record + "Zahnarzt|2026-03-15" + record + "Zahnarzt|2027-03-15" + record
                 + "Zahnarzt|2028-03-15" + record);
    file.close();

    // Reading the file back replaces the list instead of adding to it, since four rows remain and
    // not eight.
    m_form->datesView()->ButtonTermineDatenEinlesenClick();
    QCOMPARE(table().rowCount(), 4);
    QCOMPARE(table().row(3).fields(), dateFields("Zahnarzt", "2028-03-15"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included because
// the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestDateSeriesDialog)
#include "tst_dateseriesdialog.moc"
