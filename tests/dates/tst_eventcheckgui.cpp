/*
 * Runs the event check as a user would: a worked example goes into the contacts and dates tables,
 * the check is started by its button handler or by FormShow(), and the dialog it opens is worked
 * with simulated clicks and keys. The check returns after its dialog has closed, so a test puts
 * its actions into m_dialogs->onShown beforehand; that handler acts on the open dialog and copies
 * what it sees into locals, which are compared afterwards. The clock stands at kNow, and the
 * expected texts, ages and colours all follow from that day.
 */
#include "config/colortext.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/eventcheckcommand.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <utility>
#include <QTimer>

#include <memory>

namespace {

using RecordRows::Fields;
using RecordRows::record;

// Hands the full field count on with the named fields, so that a test lists just the fields its
// events need.
ListRow contact(const Fields &fields)
{
    return record(ContactRecord::FieldCount, fields);
}
ListRow date(const Fields &fields)
{
    return record(DateRecord::FieldCount, fields);
}

// Monday, 16 March 2026.
const QDateTime kNow(QDate(2026, 3, 16), QTime(9, 0));

// Contacts: 0 has no event, 1 Anna (birthday in 2 days, anniversary yesterday), 2 Karl (deceased:
// birthday today, day of death tomorrow). Dates: 0 long past, 1 Zahnarzt today at 10:30.
void fillWorkedExample(TForm1 *form)
{
    using C = ContactRecord;
    // The row order matters, because the tests expect these indices as the records an item leads
    // to. Karl's DayOfDeath does two things: it adds "(verstorben)" to his birthday item and gives
    // a "Todestag" item of its own. He has no mail address, and this is what makes his items
    // impossible to tick.
    form->contactsView()->table().setRows({
        contact({{C::LastnameOrCompany, "Ohne"}, {C::Firstname, "Termine"}}),
        contact({{C::LastnameOrCompany, "Muster"},
                 {C::Firstname, "Anna"},
                 {C::PhonePrivate, "030 1234"},
                 {C::EMailPrivate, "anna@example.org"},
                 {C::EMailBusiness, "a.muster@firma.example"},
                 {C::Birthday, "1990-03-18"},
                 {C::Anniversary, "2016-03-15"}}),
        contact({{C::LastnameOrCompany, "Muster"},
                 {C::Firstname, "Karl"},
                 {C::MobileBusiness, "0171 99"},
                 {C::Birthday, "1940-03-16"},
                 {C::DayOfDeath, "2001-03-17"}}),
    });
    // Steuer, due more than a year before kNow, must stay out of the result. As it takes row 0,
    // the date that is listed has row 1, and a jump that simply took the first row would be
    // noticed.
    form->datesView()->table().setRows({
        date({{DateRecord::Topic, "Steuer"}, {DateRecord::DueDate, "2025-01-10"}}),
        date({{DateRecord::Topic, "Zahnarzt"}, {DateRecord::DueDate, "2026-03-16"}, {DateRecord::DueTime, "10:30"}}),
    });
}

// With both flags off the check finds nothing even in filled tables, as
// nothingFoundLeavesTheHeaderRowAlone() shows. A test that starts the check by its button
// therefore calls this first.
void switchOnBothSides(TForm1 *form)
{
    form->settings().ContactsActivated = true;
    form->settings().DatesActivated = true;
}

// Finds a child by its object name, at any depth below the window, and by its type, which is
// QPushButton unless the caller names another. A missing child ends the whole test program through
// qFatal(), so callers use the result without a null check.
template<class T = QPushButton> T *part(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The dialog object outlives its closing, so the list can still be read after the check has
// returned, as the tests of the emptied list and of the highlight colour do.
QListWidget *resultList()
{
    return part<QListWidget>(appWindows().dialog<TOKBottomDlgEreignisCheck>(), "CheckListBoxEreignisCheck");
}

QString statusText()
{
    return appWindows().Form1->statusText();
}

// The point is in the coordinates of the list's viewport, which is why the simulated clicks go to
// list->viewport() and not to the list itself. The item has to exist.
QPoint centreOfItem(int item)
{
    return resultList()->visualItemRect(resultList()->item(item)).center();
}

// Asks the style where it places the tick box of an item. The position depends on the style in
// use, so a fixed offset from the item's left edge could miss the box.
QPoint checkBoxOfItem(int item)
{
    QListWidget *list = resultList();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(item));
    // The indicator is requested for each item, tickable or not. An item without a box thus still
    // yields the spot where the box would be, and a click there can show that nothing gets ticked.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = list->item(item)->text();
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

// Keeps a window open when it is asked to close.
class CloseRefuser final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        // A close event starts out accepted, and QWidget::close() hides the window unless the
        // event comes back ignored. Returning true alone would merely keep the event from the
        // window's own handler.
        event->ignore();
        return true;
    }
};

// Both arguments go into the file byte for byte, so a value such as "1 " reaches the program with
// its blank. The two file names are the ones under which beendenAtStartup() saves its lists.
QByteArray eventCheckConfig(const QByteArray &autostartCheck, const QByteArray &option)
{
    return "[General]\r\nName=Anna\r\n[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n[Event-Check]"
           "\r\nAutostartCheck="
        + autostartCheck + "\r\nAutostartCheckOption=" + option
        + "\r\nContactsActivated=1\r\nDatesActivated=1\r\n"
          "[Alarm]\r\nAutostartAlarm=0\r\n";
}

// The buttons for ending and for the tray, two from each dialog. The start-up tests expect all
// four to be hidden once FormShow() is through.
QList<QPushButton *> startupButtons()
{
    AppWindows &w = appWindows();
    return {part(w.dialog<TOKBottomDlgEreignisCheck>(), "ButtonEreignisCheckBeenden"),
            part(w.dialog<TOKBottomDlgEreignisCheck>(), "ButtonEreignisCheckInfobereich"),
            part(w.dialog<TOKBottomDlgEreignisCheckLeer>(), "ButtonEreignisCheckLeerBeenden"),
            part(w.dialog<TOKBottomDlgEreignisCheckLeer>(), "ButtonEreignisCheckLeerInfobereich")};
}

} // namespace

// Qt Test calls the test slots in the order of their declaration, and once per row where a slot
// with the suffix _data supplies rows. It puts init() before and cleanup() after each of these
// calls, so every row begins with new windows and no row depends on another.
class TestEventCheckGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void resultListShowsTheEventsInOrderAndColour();
    void goesToTheRecordOfTheItem_data();
    void goesToTheRecordOfTheItem();
    void ctrlClickShowsTheContactCard_data();
    void ctrlClickShowsTheContactCard();
    void onlyMailItemsCanBeTickedButAllCanBeSelected();
    void selectedItemIsDrawnOnWhiteInItsColour();
    void infobereichAndBeendenOfTheResult();
    void noEventsDecision_data();
    void noEventsDecision();
    void noEventsTimerClosesALaterCheck();
    void nothingFoundLeavesTheHeaderRowAlone();
    void startupHidesTheStartupButtons_data();
    void startupHidesTheStartupButtons();
    void beendenAtStartup_data();
    void beendenAtStartup();
    void debugDumpWritesBothGrids();

private:
    // Usable between init() and cleanup(), which moves m_windows away.
    TForm1 *form() const { return m_windows->form; }

    // m_install and m_boxes point into this object. They lose their targets when cleanup() lets it
    // go and are set again by the next init().
    std::unique_ptr<TestWindows> m_windows;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<TestDialogAnswerer> m_dialogs;
    const PortableInstall *m_install = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
};

void TestEventCheckGui::init()
{
    m_windows = std::make_unique<TestWindows>(PortableInstall::WithDataDir);
    m_windows->create();
    m_install = &m_windows->install;
    m_boxes = m_windows->boxes.get();
    m_clock = std::make_unique<TestClock>(kNow);
    m_dialogs = std::make_unique<TestDialogAnswerer>();
}

void TestEventCheckGui::cleanup()
{
    // Held in a local, the windows object lives to the end of this function, so its record of
    // unexpected questions can still be read after destroy().
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    // The windows go down while the clock and the dialog answerer are still in place; both are
    // released after that.
    windows->destroy();
    m_dialogs.reset();
    m_clock.reset();
    // A failing QVERIFY2 returns from the function at once. Placed any earlier, it would skip the
    // releases above and carry their objects over into the next test.
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestEventCheckGui::resultListShowsTheEventsInOrderAndColour()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    QStringList texts;
    QList<quint32> colours;
    QList<bool> tickable;
    // -1 is neither on nor off, and the flag below starts with the opposite of the expected value,
    // so both comparisons fail if the dialog does not open.
    int buttonsEnabledMeanwhile = -1;
    bool newDateButtonEnabledMeanwhile = true;
    m_dialogs->onShown = [&](QDialog *dialog) {
        buttonsEnabledMeanwhile = form()->state().ButtonsEnabled;
        newDateButtonEnabledMeanwhile = part<QAbstractButton>(form(), "ButtonTermineNeuerTermin")->isEnabled();
        QListWidget *list = resultList();
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
            colours << list->item(i)->data(TOKBottomDlgEreignisCheck::ColourRole).toUInt();
            tickable << bool(list->item(i)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
        }
        // Closing the dialog lets the button handler below return.
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    QCOMPARE(m_dialogs->answered, QStringList{"OKBottomDlgEreignisCheck"});
    // Sorted by the days from today: -1, 0, 0, 1, 2. The number in brackets is the year of the
    // check minus the year of the event: 2026 - 2016 = 10, 2026 - 1940 = 86, 2026 - 1990 = 36. The
    // day of death carries no such number, and the date shows its time instead.
    QCOMPARE(texts,
             (QStringList{
                 "Jahrestag: Gestern - Anna Muster  (10.)  (So. 15.03)",
                 "Geburtstag: Heute - Karl Muster  (86.)  (Mo. 16.03)  (verstorben)",
                 "Termin: Heute - Zahnarzt  (Mo. 16.03 um 10:30)",
                 "Todestag: Morgen - Karl Muster  (Di. 17.03)",
                 "Geburtstag: In 2 Tagen - Anna Muster  (36.)  (Mi. 18.03)",
             }));
    using namespace ColorText;
    // Yesterday is green, today is red and the days ahead are blue.
    QCOMPARE(colours, (QList<quint32>{clGreen, clRed, clRed, clBlue, clBlue}));
    // Anna's two items can be ticked because she has mail addresses. Karl has none, and a date is
    // no contact.
    QCOMPARE(tickable, (QList<bool>{true, false, false, false, true}));
    // Five events below the header row.
    QCOMPARE(form()->eventCheck().grid().RowCount(), 6);
    QCOMPARE(statusText(), QStringLiteral("Ereignis-Check beendet!"));
    // The busy bracket spans the dialog.
    QCOMPARE(buttonsEnabledMeanwhile, 0);
    QVERIFY(!newDateButtonEnabledMeanwhile);
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(part<QAbstractButton>(form(), "ButtonTermineNeuerTermin")->isEnabled());
}

void TestEventCheckGui::goesToTheRecordOfTheItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("isDate");
    // An index into the contacts or dates table, not into the result list. Result items 1 and 3
    // both lead to contact 2, because both events are Karl's. -1 means that no record may be
    // selected.
    QTest::addColumn<int>("row");
    QTest::addColumn<MainView>("viewBefore");
    QTest::addColumn<MainView>("viewAfter");

    const MainView contacts = MainView::Contacts;
    const MainView dates = MainView::Dates;
    QTest::newRow("anniversary, Zum Programm") << 0 << false << false << 1 << dates << contacts;
    QTest::newRow("deceased birthday, double click") << 1 << true << false << 2 << dates << contacts;
    QTest::newRow("date, double click") << 2 << true << true << 1 << contacts << dates;
    QTest::newRow("date, Zum Programm, view shown") << 2 << false << true << 1 << dates << dates;
    QTest::newRow("day of death, Zum Programm") << 3 << false << false << 2 << dates << contacts;
    // Without a selected item the button has to close the dialog and leave the view and both
    // selections as they were.
    QTest::newRow("nothing selected") << -1 << false << false << -1 << dates << dates;
}

void TestEventCheckGui::goesToTheRecordOfTheItem()
{
    QFETCH(int, item);
    QFETCH(bool, doubleClick);
    QFETCH(bool, isDate);
    QFETCH(int, row);
    QFETCH(MainView, viewBefore);
    QFETCH(MainView, viewAfter);

    fillWorkedExample(form());
    switchOnBothSides(form());
    // The view is chosen before the check, so a row whose viewBefore and viewAfter differ proves
    // that the jump switches the view, and the row with dates twice proves that it stays.
    if (viewBefore == MainView::Contacts)
        form()->ToolButtonKontakteClick();
    else
        form()->ToolButtonTermineClick();
    // This handler does not reject the dialog. The double click or the button has to close it,
    // otherwise the check would not return.
    m_dialogs->onShown = [&](QDialog *) {
        QListWidget *list = resultList();
        if (item >= 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfItem(item));
        if (doubleClick)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOfItem(item));
        else
            part(appWindows().dialog<TOKBottomDlgEreignisCheck>(), "ButtonEreignisCheckWeiterZumProgramm")->click();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    QVERIFY(!appWindows().dialog<TOKBottomDlgEreignisCheck>()->isVisible());
    // The roles of the two tables swap with the kind of item, so a selection made in the wrong
    // table is caught as well.
    const ListTable &target = isDate ? form()->datesView()->table() : form()->contactsView()->table();
    const ListTable &other = isDate ? form()->contactsView()->table() : form()->datesView()->table();
    QCOMPARE(target.selectedIndex(), row);
    QCOMPARE(other.selectedIndex(), -1);
    QCOMPARE(form()->activeView(), viewAfter);
    // The table's own index and the current row of the view on screen are checked separately,
    // because the jump has to bring both to the record.
    if (row >= 0) {
        auto *view = part<QAbstractItemView>(form(), isDate ? "JvListViewTermine" : "JvListViewKontakte");
        QCOMPARE(view->currentIndex().row(), row);
    }
}

void TestEventCheckGui::ctrlClickShowsTheContactCard_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("key"); // 0: Ctrl + click; else Ctrl + that key on the item
    QTest::addColumn<QStringList>("cards");

    // The card has a line for each filled field among phone, mobile and mail: Anna has no mobile
    // number and gets no such line. The line ends are LF before CR and are compared in exactly
    // this order.
    const QStringList anna{"Anna Muster  \n\rTel. (p): 030 1234\n\rMail (p): anna@example.org\n\rMail "
                           "(b): a.muster@firma.example\n\r"};
    const QStringList karl{"Karl Muster  \n\rMob. (b): 0171 99\n\r"};
    // Three ways times three items give nine rows. The click below the last item is added
    // separately, as a key press needs an item to act on.
    for (const auto &[how, key] : {std::pair{"Ctrl+click", 0}, std::pair{"Ctrl+Return", int(Qt::Key_Return)},
                                   std::pair{"Ctrl+Enter", int(Qt::Key_Enter)}}) {
        QTest::addRow("Anna, %s", how) << 4 << key << anna;
        QTest::addRow("Karl, deceased, %s", how) << 1 << key << karl;
        QTest::addRow("date: no card, %s", how) << 2 << key << QStringList{};
    }
    QTest::newRow("below the last item") << 99 << 0 << QStringList{};
}

void TestEventCheckGui::ctrlClickShowsTheContactCard()
{
    QFETCH(int, item);
    QFETCH(int, key);
    QFETCH(QStringList, cards);

    fillWorkedExample(form());
    switchOnBothSides(form());
    // currentRow() is -1 when there is no current item, so a remaining -2 shows that the handler
    // did not run.
    int selected = -2;
    bool stillOpen = false;
    m_dialogs->onShown = [&](QDialog *dialog) {
        QListWidget *list = resultList();
        if (key) {
            // The keyboard's way: the list holds the focus at the item.
            list->setFocus();
            list->setCurrentRow(item);
            // Enter on the number pad arrives with KeypadModifier and Return on the main block
            // without it, so the simulated presses differ in the same way. Code that compared the
            // modifiers with Ctrl alone would miss the number pad.
            QTest::keyClick(list, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier);
        } else {
            // Item 99 is not among the five items, so the click goes 20 pixels below the bottom
            // edge of the last one, where no item lies.
            const QPoint pos = item < list->count()
                ? centreOfItem(item)
                : QPoint(10, list->visualItemRect(list->item(list->count() - 1)).bottom() + 20);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, pos);
        }
        selected = list->currentRow();
        // The key never reaches the dialog's default button.
        stillOpen = dialog->isVisible();
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    // An empty list of cards means that no message box came up at all.
    QCOMPARE(m_boxes->texts(), cards);
    QVERIFY(stillOpen);
    // Showing the card must leave its item selected. The click below the last item has no row to
    // compare with.
    if (item < 5)
        QCOMPARE(selected, item);
}

void TestEventCheckGui::onlyMailItemsCanBeTickedButAllCanBeSelected()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    QList<Qt::CheckState> states;
    QList<int> selectedAfterClick;
    int buttonsEnabledMeanwhile = -1;
    bool newDateButtonEnabledMeanwhile = true;
    m_dialogs->onShown = [&](QDialog *dialog) {
        buttonsEnabledMeanwhile = form()->state().ButtonsEnabled;
        newDateButtonEnabledMeanwhile = part<QAbstractButton>(form(), "ButtonTermineNeuerTermin")->isEnabled();
        QListWidget *list = resultList();
        for (int i = 0; i < list->count(); ++i) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxOfItem(i));
            selectedAfterClick << list->currentRow();
        }
        // The keyboard ticks no more than the mouse.
        list->setCurrentRow(2);
        // The space bar toggles the tick of a checkable item in Qt's item views. Row 2 is the
        // date, which cannot be ticked and has to stay as it is.
        QTest::keyClick(list, Qt::Key_Space);
        for (int i = 0; i < list->count(); ++i)
            states << list->item(i)->checkState();
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    QCOMPARE(selectedAfterClick, (QList<int>{0, 1, 2, 3, 4}));
    // Each item was clicked once, so those that can be ticked, 0 and 4, changed from unticked to
    // ticked.
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked, Qt::Checked}));
}

void TestEventCheckGui::selectedItemIsDrawnOnWhiteInItsColour()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    QImage image;
    QRect itemRect;
    m_dialogs->onShown = [&](QDialog *dialog) {
        QListWidget *list = resultList();
        // Item 1 is selected because an item view normally paints a selected row in the palette's
        // highlight colour and changes the text colour, which would hide the red.
        list->setCurrentRow(1); // red, today
        itemRect = list->visualItemRect(list->item(1));
        // The picture is taken while the dialog is open, and grab() paints the viewport itself, so
        // other windows on the screen do not get into it.
        image = list->viewport()->grab().toImage();
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    const QColor highlight = resultList()->palette().color(QPalette::Active, QPalette::Highlight);
    const qreal ratio = image.devicePixelRatio();
    int red = 0;
    int white = 0;
    // The first and last pixel rows and the last column are left out, so that a line along the
    // item's edge does not count.
    for (int y = itemRect.top() + 1; y < itemRect.bottom(); ++y) {
        for (int x = itemRect.left(); x < itemRect.right(); ++x) {
            // The rectangle is in logical pixels and the picture in physical ones: at a ratio of 2
            // the point (10, 5) is read at (20, 10).
            const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
            QVERIFY2(c != highlight, "selection colour drawn");
            // Bounds instead of one exact red, because smoothed letter edges blend the text colour
            // with the background.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            white += c == QColor(Qt::white);
        }
    }
    QVERIFY(red > 10);
    // The loop takes one sample per logical pixel, so the count can be compared with the item's
    // area directly, whatever the ratio.
    QVERIFY(white > itemRect.width() * itemRect.height() / 3);
}

void TestEventCheckGui::infobereichAndBeendenOfTheResult()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    form()->eventCheck().setEventCheckStartupMode(true);
    m_dialogs->onShown = [&](QDialog *) {
        part(appWindows().dialog<TOKBottomDlgEreignisCheck>(), "ButtonEreignisCheckInfobereich")->click();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QVERIFY(form()->state().TrayStartRequested);
    QVERIFY(!form()->isClosing());

    // Something unsaved is needed, or the closing would have no question to ask.
    form()->state().ContactsModified = true;
    m_dialogs->onShown = [&](QDialog *) {
        part(appWindows().dialog<TOKBottomDlgEreignisCheck>(), "ButtonEreignisCheckBeenden")->click();
    };
    // Set before the check starts, because the question comes up while the button handler is still
    // running. False declines the saving.
    m_boxes->setNextAnswer(false);
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QVERIFY(form()->isClosing());
    QVERIFY(!appWindows().dialog<TOKBottomDlgEreignisCheck>()->isVisible());
    // Unlike the no-events dialog's, this "Beenden" leaves the save question to the closing.
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].text, form()->messages()[Msg::SaveListQuestion]);
    // Declining to save leaves the mark for unsaved changes in place.
    QVERIFY(form()->state().ContactsModified);
}

void TestEventCheckGui::noEventsDecision_data()
{
    QTest::addColumn<bool>("startup");
    QTest::addColumn<QString>("option");
    // "waits" leaves the dialog open after the timer's decision, and the other three close it.
    // "tray" also requests the tray and "end" also closes the main window.
    QTest::addColumn<QString>("outcome"); // "waits", "program", "tray" or "end"

    QTest::newRow("start-up, 1") << true << "1"
                                 << "waits";
    QTest::newRow("start-up, 2") << true << "2"
                                 << "program";
    QTest::newRow("start-up, 3") << true << "3"
                                 << "tray";
    QTest::newRow("start-up, 4") << true << "4"
                                 << "end";
    // The option is taken as exact text: the leading blank keeps " 4" from counting as 4, and the
    // dialog waits as it does with 1.
    QTest::newRow("start-up, other") << true << " 4"
                                     << "waits";
    // Outside the start-up the option has no say: 1, 3 and 4 all lead back to the program.
    QTest::newRow("later, 1") << false << "1"
                              << "program";
    QTest::newRow("later, 3") << false << "3"
                              << "program";
    QTest::newRow("later, 4") << false << "4"
                              << "program";
}

void TestEventCheckGui::noEventsDecision()
{
    QFETCH(bool, startup);
    QFETCH(QString, option);
    QFETCH(QString, outcome);

    // The tables stay empty here, so the check finds nothing and opens the dialog for that case.
    switchOnBothSides(form());
    form()->settings().AutostartCheckOption = option;
    form()->state().StartupDataLoaded = true;
    // Both lists are marked as changed so that the last comparisons can tell dropped changes (0)
    // from kept ones (1).
    form()->state().ContactsModified = true;
    form()->state().DatesModified = true;
    form()->eventCheck().setEventCheckStartupMode(startup);
    TOKBottomDlgEreignisCheckLeer *dialog = appWindows().dialog<TOKBottomDlgEreignisCheckLeer>();
    bool timerRan = false;
    bool openAfterDecision = false;
    QString label;
    m_dialogs->onShown = [&](QDialog *) {
        timerRan = dialog->TimerEreignisCheckLeer->isActive();
        label = part<QLabel>(dialog, "LabelEreignisCheckLeer")->text();
        QCOMPARE(part(dialog, "ButtonEreignisCheckLeerBeenden")->isVisibleTo(dialog), startup);
        QCOMPARE(part(dialog, "ButtonEreignisCheckLeerInfobereich")->isVisibleTo(dialog), startup);
        // Calling the timer's handler directly takes the decision at once instead of after the
        // 5000 ms checked below.
        dialog->TimerEreignisCheckLeerTimer();
        openAfterDecision = dialog->isVisible();
        // Needed for the rows that wait: their dialog would stay open and hold the check.
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();

    QCOMPARE(m_dialogs->answered, QStringList{"OKBottomDlgEreignisCheckLeer"});
    QVERIFY(timerRan);
    QCOMPARE(dialog->TimerEreignisCheckLeer->interval(), 5000);
    QVERIFY(!dialog->TimerEreignisCheckLeer->isActive());
    QCOMPARE(label, form()->messages()[Msg::NoEvents]);
    QCOMPARE(openAfterDecision, outcome == QLatin1String("waits"));
    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(form()->state().TrayStartRequested, quint8(outcome == QLatin1String("tray")));
    QCOMPARE(form()->isClosing(), outcome == QLatin1String("end"));
    // Ending from this dialog drops the changes without the save question.
    QCOMPARE(form()->state().ContactsModified, outcome == QLatin1String("end") ? 0 : 1);
    QCOMPARE(form()->state().DatesModified, outcome == QLatin1String("end") ? 0 : 1);
    QCOMPARE(statusText(), QStringLiteral("Ereignis-Check beendet!"));
}

void TestEventCheckGui::noEventsTimerClosesALaterCheck()
{
    switchOnBothSides(form());
    form()->settings().AutostartCheckOption = QStringLiteral("1");
    form()->state().StartupDataLoaded = true;
    TOKBottomDlgEreignisCheckLeer *dialog = appWindows().dialog<TOKBottomDlgEreignisCheckLeer>();
    // Shortened from the usual 5000 ms so that the real timer can be awaited. The wait below
    // allows far more, for the sake of a slow machine.
    dialog->TimerEreignisCheckLeer->setInterval(20);
    bool closedByItsTimer = false;
    m_dialogs->onShown = [&](QDialog *) {
        // Keeps the event loop turning inside the handler, without which the timer could not fire.
        closedByItsTimer = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000);
        if (!closedByItsTimer)
            dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QVERIFY(closedByItsTimer);
    // Accepted tells the timer's own closing from the fallback above, which rejects.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // Closed by its close box, the dialog takes no decision afterwards.
    form()->eventCheck().setEventCheckStartupMode(true);
    form()->settings().AutostartCheckOption = QStringLiteral("4");
    // The long interval keeps the timer from deciding before close() does. With option 4 in
    // start-up mode its decision would end the program, and this is what the last check rules out.
    dialog->TimerEreignisCheckLeer->setInterval(5000);
    m_dialogs->onShown = [&](QDialog *) { dialog->close(); };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QCOMPARE(m_dialogs->answered.size(), 2);
    QVERIFY(!dialog->TimerEreignisCheckLeer->isActive());
    QVERIFY(!form()->isClosing());
}

void TestEventCheckGui::nothingFoundLeavesTheHeaderRowAlone()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    // One handler serves both checks and closes whichever dialog opens.
    m_dialogs->onShown = [](QDialog *dialog) { dialog->reject(); };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QCOMPARE(resultList()->count(), 5);

    form()->settings().ContactsActivated = false;
    form()->settings().DatesActivated = false;
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    QCOMPARE(m_dialogs->answered, (QStringList{"OKBottomDlgEreignisCheck", "OKBottomDlgEreignisCheckLeer"}));
    QCOMPARE(resultList()->count(), 0);
    // The first check left six rows. The second has to cut the grid back to its header, whose
    // column 2 still reads "Tage", rather than clear that row too.
    QCOMPARE(form()->eventCheck().grid().RowCount(), 1);
    QCOMPARE(form()->eventCheck().grid().cell(2, 0), QStringLiteral("Tage"));
}

void TestEventCheckGui::startupHidesTheStartupButtons_data()
{
    QTest::addColumn<QByteArray>("autostartCheck");
    QTest::addColumn<bool>("checkRuns");

    QTest::newRow("check at start") << QByteArray("1") << true;
    QTest::newRow("no check") << QByteArray("0") << false;
    // The switch counts as on when it reads exactly "1", so a trailing blank turns the check off.
    QTest::newRow("1 with a blank") << QByteArray("1 ") << false;
}

void TestEventCheckGui::startupHidesTheStartupButtons()
{
    QFETCH(QByteArray, autostartCheck);
    QFETCH(bool, checkRuns);

    // The configuration has to be in place before FormShow() reads it. Option 1 makes the dialog
    // wait, which leaves the decision to the click below.
    m_install->writeConfig(eventCheckConfig(autostartCheck, "1"));
    TOKBottomDlgEreignisCheckLeer *dialog = appWindows().dialog<TOKBottomDlgEreignisCheckLeer>();
    bool shownDuringStartup = false;
    m_dialogs->onShown = [&](QDialog *) {
        shownDuringStartup = part(dialog, "ButtonEreignisCheckLeerBeenden")->isVisibleTo(dialog)
            && part(dialog, "ButtonEreignisCheckLeerInfobereich")->isVisibleTo(dialog);
        part(dialog, "ButtonEreignisCheckLeerInfobereich")->click();
    };
    form()->FormShow();

    QCOMPARE(m_dialogs->answered.size(), checkRuns ? 1 : 0);
    QCOMPARE(shownDuringStartup, checkRuns);
    // isHidden() tells whether the button itself was hidden. isVisible() would prove nothing, as
    // it is false for every child of a closed dialog.
    for (QPushButton *button : startupButtons())
        QVERIFY2(button->isHidden(), qPrintable(button->objectName()));
    // The tray request of the start-up check is taken up by the last step and cleared.
    QCOMPARE(form()->findChild<QTimer *>(QStringLiteral("TimerErsterStartEventCheckInInfobereich"))->isActive(),
             checkRuns);
    QVERIFY(!form()->state().TrayStartRequested);
    QVERIFY(!form()->isClosing());
}

void TestEventCheckGui::beendenAtStartup_data()
{
    QTest::addColumn<bool>("events");
    QTest::addColumn<bool>("closeHeldUp");

    QTest::newRow("no events") << false << false;
    QTest::newRow("events") << true << false;
    QTest::newRow("events, close held up") << true << true;
}

void TestEventCheckGui::beendenAtStartup()
{
    QFETCH(bool, events);
    QFETCH(bool, closeHeldUp);

    m_install->writeConfig(eventCheckConfig("1", "1"));
    if (events) {
        // The lists as the start-up's loads leave them.
        fillWorkedExample(form());
        // The files make FormShow() load the example from disk, so the start-up check finds events
        // and opens the result dialog.
        DelimitedListFile::save(form()->contactsView()->table(), m_install->dataDir + QStringLiteral("contacts.dtb"),
                                u'|');
        DelimitedListFile::save(form()->datesView()->table(), m_install->dataDir + QStringLiteral("dates.dtb"), u'|');
    }
    // Stands for a closing that keeps the window open (a save that failed).
    CloseRefuser refuser;
    // The filter belongs to this function. Qt removes it when refuser is destroyed, so cleanup()
    // meets a window that can close again.
    if (closeHeldUp)
        form()->installEventFilter(&refuser);
    const char *beenden = events ? "ButtonEreignisCheckBeenden" : "ButtonEreignisCheckLeerBeenden";
    m_dialogs->onShown = [&](QDialog *dialog) {
        // A tray request tells whether the last step of the start-up ran.
        form()->state().TrayStartRequested = true;
        part(dialog, beenden)->click();
    };
    form()->FormShow();

    QCOMPARE(m_dialogs->answered.size(), 1);
    QCOMPARE(m_dialogs->answered.first(),
             QLatin1String(events ? "OKBottomDlgEreignisCheck" : "OKBottomDlgEreignisCheckLeer"));
    QVERIFY(!appWindows().dialog<TOKBottomDlgEreignisCheck>()->isVisible());
    QVERIFY(!appWindows().dialog<TOKBottomDlgEreignisCheckLeer>()->isVisible());
    QCOMPARE(form()->isClosing(), !closeHeldUp);
    QCOMPARE(form()->findChild<QTimer *>(QStringLiteral("TimerErsterStartEventCheckInInfobereich"))->isActive(),
             closeHeldUp);
    // The last step of the start-up clears the request. If the window closes, the start-up stops
    // before that step and 1 remains; if the close is refused, the start-up runs to its end, which
    // leaves 0 and a running timer.
    QCOMPARE(form()->state().TrayStartRequested, quint8(closeHeldUp ? 0 : 1));
    for (QPushButton *button : startupButtons())
        QVERIFY2(button->isHidden(), qPrintable(button->objectName()));
}

void TestEventCheckGui::debugDumpWritesBothGrids()
{
    fillWorkedExample(form());
    switchOnBothSides(form());
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
    form()->state().DataDir = m_install->dataDir;
    form()->ButtonGlobalDebugClick();

    const QList<QByteArray> lines =
        readFile(m_install->dataDir + QStringLiteral("debug-SortGidEreignisCheck.txt")).split('\n');
    // Splitting at LF leaves the CR at the end of each line and an empty seventh piece after the
    // last row.
    QCOMPARE(lines.size(), 7); // six rows, each ended by CR LF
    QCOMPARE(lines[0], QByteArray("Anzeige;Vorname;Tage;Alter;E-Mail;Geburtstag;Nachname;Kategorie;ListViewIndex;;\r"));
    QCOMPARE(lines[2],
             QByteArray("Geburtstag: Heute - Karl Muster  (86.)  (Mo. 16.03)  (verstorben);Karl;0;86;;"
                        "Mo. 16.03;Muster;[KONTAKT-GEBURTSTAG-VERSTORBEN];2;;\r"));
    // The second grid has not been filled in this test and comes out as two rows of bare
    // separators.
    QCOMPARE(readFile(m_install->dataDir + QStringLiteral("debug-SortGridGebtagListe.txt")),
             QByteArray(";;;;;;;\r\n;;;;;;;\r\n"));
}

QTEST_MAIN(TestEventCheckGui)
#include "tst_eventcheckgui.moc"
