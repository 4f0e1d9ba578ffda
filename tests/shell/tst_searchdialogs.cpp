/*
 * Tests the contact and date search dialogs together with the main window: filtering by words or
 * ticked categories, taking a result over into the main list, keyboard use and the workbook
 * export. Opening a search blocks until the dialog closes, so a test first stores its steps in
 * m_dialogs->onShown and then opens the dialog. A failed check inside such a handler leaves only
 * the handler, which is why many values are collected there and compared after the dialog has
 * closed. The result rows can still be read then, as they are cleared at the next opening.
 */
#include "app/widgets/windowparts.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgsuchetermine.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/testwindows.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using RecordRows::Fields;
using RecordRows::record;
using C = ContactRecord;
using D = DateRecord;

namespace {

// qFatal() ends the process when the name is missing, so the result is never null and callers use
// it unchecked. Without a template argument it looks for a push button.
template<class T = QPushButton> T *part(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The tests count on getting the same dialog from each call: what they set on it before an opening
// has to be there once it is open.
SearchDialog *contactSearch()
{
    return appWindows().dialog<TOKBottomDlgSucheKontakte>();
}

SearchDialog *dateSearch()
{
    return appWindows().dialog<TOKBottomDlgSucheTermine>();
}

QLineEdit *searchText(SearchDialog *dialog)
{
    return part<QLineEdit>(dialog, "LabeledEditSucheFilter");
}

QListWidget *categoryList(SearchDialog *dialog)
{
    return part<QListWidget>(dialog, "CheckListBoxSucheKategorien");
}

// Gives the whole label, "Anzahl: 2" for instance, or just "Anzahl:" as long as no filter has run
// since the opening.
QString count(SearchDialog *dialog)
{
    return part<QLabel>(dialog, "LabelSucheAnzahl")->text();
}

// Lists the captions in the order the result shows them, so comparisons with it check the sorting
// as well as the matches.
QStringList resultCaptions(SearchDialog *dialog)
{
    QStringList captions;
    for (int i = 0; i < dialog->result().rowCount(); ++i)
        captions << dialog->result().row(i).caption();
    return captions;
}

// Ticks are added to those already set. A category that is not in the list is passed over without
// a failure.
void tick(SearchDialog *dialog, const QString &category)
{
    QListWidget *list = categoryList(dialog);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == category)
            list->item(i)->setCheckState(Qt::Checked);
    }
}

// Anna Schulz twice, equal in every field, a third Schulz and Müller.
void fillContacts(TForm1 *form)
{
    // Categories are stored in one field, each name between tildes. These fields are used for two
    // rows, which makes those rows equal.
    const Fields anna = {
        {C::LastnameOrCompany, "Schulz"}, {C::Firstname, "Anna"}, {C::City, "Berlin"}, {C::Categories, "~Familie~"}};
    // The positions matter to the tests: row 0 is Müller, row 1 Anna, row 2 Berta and row 3 Anna
    // again. Berta has neither a city nor a category.
    form->contactsView()->table().setRows({
        record(C::FieldCount, {{C::LastnameOrCompany, "Müller"}, {C::Firstname, "Max"}, {C::Categories, "~Verein~"}}),
        record(C::FieldCount, anna),
        record(C::FieldCount, {{C::LastnameOrCompany, "Schulz"}, {C::Firstname, "Berta"}}),
        record(C::FieldCount, anna),
    });
    // This fills the lists of another name than the search dialog's own; the dialog is expected to
    // offer the same two categories once it opens.
    WindowParts::fillCategoryList(appWindows().all(), QStringLiteral("CheckListBoxKontakteKategorie"),
                                  {QStringLiteral("Familie"), QStringLiteral("Verein")});
}

} // namespace

class TestSearchDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layoutAndColumns();
    void aSecondOpeningStartsAfresh();
    void typingInTheContactListOpensTheSearch_data();
    void typingInTheContactListOpensTheSearch();
    void enterFiltersAndTheDialogStays();
    void categoryFilterKeepsEitherTickedCategory();
    void messagesLeaveTheDialogOpen_data();
    void messagesLeaveTheDialogOpen();
    void takeOverSelectsTheLastEqualContactAndCloses();
    void takeOverWithoutAMatchStillCloses();
    void resultByKeyboard_data();
    void resultByKeyboard();
    void takeOverWithTheHighlightClearedAsksForARow_data();
    void takeOverWithTheHighlightClearedAsksForARow();
    void dateSearchWorksOnTheDates();
    void exportWritesTheResultAsAWorkbook();
    void aFailedWorkbookWriteIsReported();

private:
    TForm1 *form() const { return m_windows->form; }
    // Holds the texts of all message boxes since the test began, unless the test clears them
    // itself, so an exact comparison also shows that nothing else was reported.
    QStringList notices() const { return m_windows->boxes->texts(); }

    std::unique_ptr<TestWindows> m_windows;
    // Runs onShown each time one of the two search dialogs opens and records the dialog's name in
    // `answered`.
    std::unique_ptr<TestDialogAnswerer> m_dialogs;
};

void TestSearchDialogs::init()
{
    m_windows = std::make_unique<TestWindows>(PortableInstall::WithDataDir);
    m_windows->create();
    // Made anew for each test, so `answered` starts empty and no handler is left whose captured
    // locals are gone.
    m_dialogs = std::make_unique<TestDialogAnswerer>(
        QStringList{QStringLiteral("OKBottomDlgSucheKontakte"), QStringLiteral("OKBottomDlgSucheTermine")});
}

void TestSearchDialogs::cleanup()
{
    // The windows are taken down while the answerer still exists. The local keeps the TestWindows
    // object alive for the last check, which reads from it after destroy().
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    windows->destroy();
    m_dialogs.reset();
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestSearchDialogs::layoutAndColumns()
{
    for (SearchDialog *dialog : {contactSearch(), dateSearch()}) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Suchdialog"));
        for (const char *name : {"ButtonSucheFilterSetzen", "ButtonSucheKategorienFilter", "ButtonSucheOK",
                                 "ButtonSucheAbbrechen", "ButtonSucheExcelExport"}) {
            const QPushButton *button = part(dialog, name);
            // With a default button, QDialog would turn Return into a click on it. The tests for
            // Return in the search text and on a result row depend on there being none.
            QVERIFY2(!button->isDefault() && !button->autoDefault(), name);
        }
        QCOMPARE(part<QLabel>(dialog, "EditLabelSucheFilter")->buddy(), searchText(dialog));
        QVERIFY(searchText(dialog)->property("vclHint").toString().startsWith("Mehrere Suchwörter"));
        // isHidden() and not isVisible() is asked, because the dialog is not open and no child of
        // it is visible anyway. isHidden() tells whether the field itself was hidden.
        QVERIFY(part<QLineEdit>(dialog, "EditSucheUebergabe")->isHidden());
        QVERIFY(part<QWidget>(dialog, "MemoSucheSuchfelder")->isHidden());
        // The type given to findChild() matters here: other tests look up a QTableView under this
        // same name.
        QCOMPARE(dialog->findChild<ListTable *>(QStringLiteral("JvListViewSuche")), &dialog->result());
        // Controls are named by their labels.
        const QList<std::pair<const char *, QString>> named = {{"LabeledEditSucheFilter", "Suchtext:"},
                                                               {"CheckListBoxSucheKategorien", "Kategorie:"},
                                                               {"JvListViewSuche", "Suchergebnis:"},
                                                               {"ButtonSucheOK", "Auswahl übernehmen"}};
        for (const auto &[name, accessibleName] : named) {
            QAccessibleInterface *control = QAccessible::queryAccessibleInterface(part<QWidget>(dialog, name));
            QVERIFY(control);
            QCOMPARE(control->text(QAccessible::Name), accessibleName);
        }
        for (int column = 0; column < dialog->result().columnCount(); ++column)
            QCOMPARE(dialog->result().column(column).width, 120);
    }
    // The column counts are written out instead of taken from FieldCount, so a change in the
    // number of columns shows up here.
    QCOMPARE(contactSearch()->result().columnCount(), 45);
    QCOMPARE(contactSearch()->sheetTitle(), Msg::ContactsSheetTitle);
    QCOMPARE(dateSearch()->result().columnCount(), 9);
    QCOMPARE(dateSearch()->sheetTitle(), Msg::DatesSheetTitle);
}

void TestSearchDialogs::aSecondOpeningStartsAfresh()
{
    fillContacts(form());
    ListTable &contacts = form()->contactsView()->table();
    // Renamed in the main list only. The search dialog has to pick up the new caption when it
    // opens.
    contacts.setColumnCaption(C::City, QStringLiteral("Wohnort"));
    // A column the settings hid.
    contactSearch()->result().setColumnWidth(C::City, 0);

    // Leaves something behind in each place that the second opening has to clear: text, result
    // rows, count and a ticked category.
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(contactSearch())->setText(QStringLiteral("schulz"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        tick(contactSearch(), QStringLiteral("Familie"));
        QCOMPARE(contactSearch()->result().rowCount(), 3);
        dialog->reject();
    };
    contactSearch()->openSearch();

    // The second opening goes through the button of the contact list instead of openSearch() and
    // has to start just as empty, with the focus in the search text.
    m_dialogs->onShown = [&](QDialog *dialog) {
        QCOMPARE(contactSearch()->result().rowCount(), 0);
        QCOMPARE(searchText(contactSearch())->text(), QString());
        QCOMPARE(count(contactSearch()), QStringLiteral("Anzahl:"));
        QCOMPARE(categoryList(contactSearch())->count(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(categoryList(contactSearch())->item(i)->checkState(), Qt::Unchecked);
        QCOMPARE(dialog->focusWidget(), searchText(contactSearch()));
        dialog->reject();
    };
    form()->contactsView()->ButtonKontakteSucheClick();
    QCOMPARE(m_dialogs->answered.size(), 2);

    const ListTable &result = contactSearch()->result();
    for (int column = 0; column < C::FieldCount; ++column)
        QCOMPARE(result.column(column).caption, contacts.column(column).caption);
    QCOMPARE(result.column(C::City).caption, QStringLiteral("Wohnort"));
    // The width of 0 set before the first opening has survived two openings, while the
    // neighbouring columns keep their 120. Table and view are both checked, since the view could
    // differ from the table.
    QCOMPARE(result.column(C::City).width, 0);
    auto *view = part<QTableView>(contactSearch(), "JvListViewSuche");
    QCOMPARE(view->horizontalHeader()->sectionSize(C::City), 0);
    QCOMPARE(view->horizontalHeader()->sectionSize(C::Firstname), 120);

    // The hidden column is still searched.
    m_dialogs->onShown = [&](QDialog *dialog) {
        // Only the two Anna rows contain "berlin", and only in the city field, so both hits come
        // from the hidden column.
        searchText(contactSearch())->setText(QStringLiteral("berlin"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        QCOMPARE(resultCaptions(contactSearch()), (QStringList{"Schulz", "Schulz"}));
        dialog->reject();
    };
    contactSearch()->openSearch();
    QVERIFY(notices().isEmpty());
}

void TestSearchDialogs::typingInTheContactListOpensTheSearch_data()
{
    QTest::addColumn<bool>("onTyping");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // An empty value means that the key must not open the search at all.
    QTest::addColumn<QString>("opensWith");
    QTest::newRow("m") << true << int(Qt::Key_M) << int(Qt::NoModifier) << "m"
                       << "m";
    QTest::newRow("M") << true << int(Qt::Key_M) << int(Qt::ShiftModifier) << "M"
                       << "M";
    QTest::newRow("digit") << true << int(Qt::Key_7) << int(Qt::NoModifier) << "7"
                           << "7";
    QTest::newRow("switched off") << false << int(Qt::Key_M) << int(Qt::NoModifier) << "m"
                                  << "";
    // Ctrl+M delivers a carriage return as its text, because Ctrl keeps only the low five bits of
    // the letter: 0x4D becomes 0x0D.
    QTest::newRow("ctrl") << true << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r"
                          << "";
    // The text is the same "m" as in the first row, so the modifier has to be looked at, not just
    // the text.
    QTest::newRow("alt") << true << int(Qt::Key_M) << int(Qt::AltModifier) << "m"
                         << "";
    QTest::newRow("umlaut") << true << int(Qt::Key_Adiaeresis) << int(Qt::NoModifier) << "ä"
                            << "";
    QTest::newRow("blank") << true << int(Qt::Key_Space) << int(Qt::NoModifier) << " "
                           << "";
}

void TestSearchDialogs::typingInTheContactListOpensTheSearch()
{
    QFETCH(bool, onTyping);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, opensWith);
    fillContacts(form());
    form()->settings().SearchOnTyping = onTyping;
    ListTable &contacts = form()->contactsView()->table();
    contacts.setSelectedIndex(0);

    QString shownText;
    // The starting values are the opposite of what is expected later, so a handler that never ran
    // cannot pass for a success.
    int caret = -1;
    bool selected = true;
    int resultRows = -1;
    QString shownCount;
    m_dialogs->onShown = [&](QDialog *dialog) {
        QLineEdit *edit = searchText(contactSearch());
        shownText = edit->text();
        caret = edit->cursorPosition();
        selected = edit->hasSelectedText();
        resultRows = contactSearch()->result().rowCount();
        shownCount = count(contactSearch());
        dialog->reject();
    };
    QWidget *list = form()->contactsView()->list();
    // sendEvent() hands the key straight to the list, whatever has the focus. It returns only
    // after the dialog opened by the key has closed, so the captured values are complete by then.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(list, &press);

    if (opensWith.isEmpty()) {
        QVERIFY(m_dialogs->answered.isEmpty());
        return;
    }
    QCOMPARE(m_dialogs->answered, QStringList{"OKBottomDlgSucheKontakte"});
    QVERIFY(press.isAccepted());
    QCOMPARE(shownText, opensWith);
    // The caret stands behind the character and nothing is selected; otherwise the next key typed
    // would go before it or replace it.
    QCOMPARE(caret, 1);
    QVERIFY(!selected);
    QCOMPARE(resultRows, 0);
    QCOMPARE(shownCount, QStringLiteral("Anzahl:"));
    // The list's own keyboard search did not move the selection.
    QCOMPARE(contacts.selectedIndex(), 0);
    QVERIFY(part<QLineEdit>(contactSearch(), "EditSucheUebergabe")->text().isEmpty());

    // The next opening from the button starts empty.
    m_dialogs->onShown = [&](QDialog *dialog) {
        shownText = searchText(contactSearch())->text();
        dialog->reject();
    };
    form()->contactsView()->ButtonKontakteSucheClick();
    QCOMPARE(shownText, QString());
}

void TestSearchDialogs::enterFiltersAndTheDialogStays()
{
    fillContacts(form());
    bool stillOpen = false;
    bool countFocused = false;
    m_dialogs->onShown = [&](QDialog *dialog) {
        QLineEdit *edit = searchText(contactSearch());
        // The blanks at both ends and the three in the middle must not produce empty words. The
        // words field afterwards holds one word per line, spelled as typed.
        edit->setText(QStringLiteral("  anna   BERL "));
        QTest::keyClick(edit, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        // The count is told where the focus goes.
        countFocused = dialog->focusWidget() == part<QWidget>(contactSearch(), "LabelSucheAnzahl");
        dialog->reject();
    };
    contactSearch()->openSearch();
    QVERIFY(stillOpen);
    QVERIFY(countFocused);
    QCOMPARE(resultCaptions(contactSearch()), (QStringList{"Schulz", "Schulz"}));
    QCOMPARE(count(contactSearch()), QStringLiteral("Anzahl: 2"));
    // A filter leaves no row chosen, so "ButtonSucheOK" cannot take over a row that the user never
    // picked.
    QCOMPARE(contactSearch()->result().selectedIndex(), -1);
    QCOMPARE(part<QWidget>(contactSearch(), "MemoSucheSuchfelder")->property("plainText").toString(),
             QStringLiteral("anna\nBERL"));
    QVERIFY(notices().isEmpty());
    // Nothing was taken over.
    QCOMPARE(form()->contactsView()->table().selectedIndex(), -1);
}

void TestSearchDialogs::categoryFilterKeepsEitherTickedCategory()
{
    fillContacts(form());
    bool countFocused = false;
    m_dialogs->onShown = [&](QDialog *dialog) {
        // The word filter leaves only Berta, who has no category. Had the category filter worked
        // on this result, it would have come out empty.
        searchText(contactSearch())->setText(QStringLiteral("berta"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        QCOMPARE(resultCaptions(contactSearch()), QStringList{"Schulz"});
        // A category filter starts again from the whole list.
        tick(contactSearch(), QStringLiteral("Familie"));
        tick(contactSearch(), QStringLiteral("Verein"));
        // A row is chosen on purpose, so that the check for -1 after the dialog shows that the
        // category filter clears the choice.
        contactSearch()->result().setSelectedIndex(0);
        contactSearch()->ButtonSucheKategorienFilterClick();
        countFocused = dialog->focusWidget() == part<QWidget>(contactSearch(), "LabelSucheAnzahl");
        dialog->reject();
    };
    contactSearch()->openSearch();
    // Müller comes in through "Verein" and both Anna rows through "Familie": one ticked category
    // is enough. No contact here has both.
    QCOMPARE(resultCaptions(contactSearch()), (QStringList{"Müller", "Schulz", "Schulz"}));
    QCOMPARE(count(contactSearch()), QStringLiteral("Anzahl: 3"));
    QCOMPARE(contactSearch()->result().selectedIndex(), -1);
    QVERIFY(countFocused);
}

void TestSearchDialogs::messagesLeaveTheDialogOpen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("message");
    QTest::newRow("no search text") << ""
                                    << "ButtonSucheFilterSetzen" << int(Msg::EnterSearchTextFirst);
    QTest::newRow("no category") << ""
                                 << "ButtonSucheKategorienFilter" << int(Msg::ChooseCategoryFirst);
    // Here the filter does run and finds three rows. None of them is chosen, and that is what the
    // message is about.
    QTest::newRow("no result row") << "schulz"
                                   << "ButtonSucheOK" << int(Msg::NoSearchResultChosen);
}

void TestSearchDialogs::messagesLeaveTheDialogOpen()
{
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, message);
    fillContacts(form());
    bool stillOpen = false;
    QString countAfter;
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(contactSearch())->setText(text);
        // With an empty text this extra call would bring a message of its own, and the comparison
        // of the notices below allows exactly one.
        if (!text.isEmpty())
            contactSearch()->ButtonSucheFilterSetzenClick();
        part(dialog, qPrintable(button))->click();
        stillOpen = dialog->isVisible();
        countAfter = count(contactSearch());
        dialog->reject();
    };
    contactSearch()->openSearch();
    QVERIFY(stillOpen);
    QCOMPARE(notices(), QStringList{form()->messages().at(message)});
    // A filter that was refused leaves the label without a number. The third case keeps the 3 from
    // the filter that ran before the click.
    QCOMPARE(countAfter, text.isEmpty() ? QStringLiteral("Anzahl:") : QStringLiteral("Anzahl: 3"));
    QCOMPARE(form()->contactsView()->table().selectedIndex(), -1);
}

void TestSearchDialogs::takeOverSelectsTheLastEqualContactAndCloses()
{
    fillContacts(form());
    int result = -1;
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(contactSearch())->setText(QStringLiteral("anna"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        QCOMPARE(contactSearch()->result().rowCount(), 2);
        contactSearch()->result().setSelectedIndex(0);
        auto *view = part<QTableView>(contactSearch(), "JvListViewSuche");
        // A double click on the row.
        Q_EMIT view->doubleClicked(view->model()->index(0, 0));
        // The signal was emitted directly, so its slots have already run. A dialog that is still
        // open gives -1, which keeps a leftover result code from passing.
        result = dialog->isVisible() ? -1 : dialog->result();
        if (dialog->isVisible())
            dialog->reject();
    };
    contactSearch()->openSearch();
    QCOMPARE(result, int(QDialog::Accepted));
    // The chosen result equals rows 1 and 3 of the contact list in every field. The take-over
    // settles on the later one, although the first result row was chosen.
    QCOMPARE(form()->contactsView()->table().selectedIndex(), 3);
    // Taking a contact over does more than select it: its first name is in the entry field and the
    // focus is in the list.
    QCOMPARE(part<QLineEdit>(form(), "EditKontakteVorname")->text(), QStringLiteral("Anna"));
    QCOMPARE(form()->focusWidget(), form()->contactsView()->list());
    QVERIFY(notices().isEmpty());
}

void TestSearchDialogs::resultByKeyboard_data()
{
    QTest::addColumn<bool>("contacts");
    QTest::newRow("contact search") << true;
    QTest::newRow("date search") << false;
}

// With the keyboard alone: Return in the search text filters, the arrows choose a result, Tab and
// Shift+Tab leave the result for the controls beside it, and Return on a result takes it over as
// "Auswahl übernehmen" does.
void TestSearchDialogs::resultByKeyboard()
{
    QFETCH(bool, contacts);
    ListTable &list = contacts ? form()->contactsView()->table() : form()->datesView()->table();
    if (contacts) {
        fillContacts(form());
    } else {
        // "Zahnarzt" is row 0 here, but the result sorts "Arzt" before it. The last result row
        // thus belongs to row 0 of the list, and a take-over by position would pick the wrong one.
        list.setRows({record(D::FieldCount, {{D::Topic, "Zahnarzt"}, {D::DueDate, "2025-03-14"}}),
                      record(D::FieldCount, {{D::Topic, "Arzt"}, {D::DueDate, "2025-03-01"}})});
    }
    SearchDialog *search = contacts ? contactSearch() : dateSearch();
    // Each word finds two rows. "arzt" also matches inside "Zahnarzt" and regardless of case.
    const QString word = contacts ? QStringLiteral("anna") : QStringLiteral("arzt");
    QStringList focusAfterTabs;
    QString noticeWithoutAResult;
    bool closed = false;
    m_dialogs->onShown = [&](QDialog *dialog) {
        // A failed check returns early: the dialog must not stay open.
        const auto closing = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // Keyboard focus exists only in the active window, and the activation may arrive later,
        // hence the waiting checks.
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), searchText(search));
        QTest::keyClicks(searchText(search), word);
        QTest::keyClick(searchText(search), Qt::Key_Return);
        QCOMPARE(search->result().rowCount(), 2);

        auto *result = part<QTableView>(search, "JvListViewSuche");
        result->setFocus(Qt::TabFocusReason);
        // No row is chosen yet, so this Return must bring the notice and leave the dialog open for
        // the steps that follow.
        QTest::keyClick(result, Qt::Key_Return);
        noticeWithoutAResult = notices().value(0);
        // The expected notice has been kept in a variable. Clearing the list lets the check at the
        // end demand that nothing else was reported.
        m_windows->boxes->shown.clear();
        QTest::keyClick(result, Qt::Key_Home);
        QCOMPARE(search->result().selectedIndex(), 0);
        // Each key moves the focus away, so it is set back to the result every time. Shift+Tab
        // reaches a widget as Key_Backtab. Leaving the list must not change the chosen row.
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            result->setFocus(Qt::TabFocusReason);
            QTest::keyClick(result, key, modifiers);
            focusAfterTabs << QApplication::focusWidget()->objectName();
            QCOMPARE(search->result().selectedIndex(), 0);
        }
        result->setFocus(Qt::TabFocusReason);
        QTest::keyClick(result, Qt::Key_End);
        QTest::keyClick(result, Qt::Key_Return);
        closed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    };
    if (contacts)
        form()->contactsView()->ButtonKontakteSucheClick();
    else
        form()->datesView()->ButtonTermineSucheClick();
    QCOMPARE(noticeWithoutAResult, form()->messages()[Msg::NoSearchResultChosen]);
    QCOMPARE(focusAfterTabs, (QStringList{"ButtonSucheExcelExport", "ButtonSucheKategorienFilter"}));
    QVERIFY(closed);
    // The last result in caption order: the later Anna Schulz, the "Zahnarzt".
    QCOMPARE(list.selectedIndex(), contacts ? 3 : 0);
    QVERIFY(notices().isEmpty());
}

void TestSearchDialogs::takeOverWithoutAMatchStillCloses()
{
    fillContacts(form());
    ListTable &contacts = form()->contactsView()->table();
    // With row 0 selected beforehand, a selection left alone can be told from one that was cleared
    // or moved.
    contacts.setSelectedIndex(0);
    bool closed = false;
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(contactSearch())->setText(QStringLiteral("berta"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        contactSearch()->result().setSelectedIndex(0);
        // The list changed behind the result's back: no row is equal any more.
        contacts.setSubItem(2, 1, QStringLiteral("Bertha"));
        contactSearch()->ButtonSucheOKClick();
        closed = !dialog->isVisible();
        if (!closed)
            dialog->reject();
    };
    contactSearch()->openSearch();
    QVERIFY(closed);
    // The dialog closed as after a successful take-over, but the earlier selection is still in
    // place.
    QCOMPARE(contacts.selectedIndex(), 0);
}

void TestSearchDialogs::takeOverWithTheHighlightClearedAsksForARow_data()
{
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("ctrlClick"); // else a click below the rows
    QTest::newRow("contacts, click below the rows") << false << false;
    QTest::newRow("contacts, Ctrl+click") << false << true;
    QTest::newRow("dates, click below the rows") << true << false;
    QTest::newRow("dates, Ctrl+click") << true << true;
}

// A result row clicked and then no longer highlighted is no choice: the take-over asks for one
// and leaves the main list's selection alone.
void TestSearchDialogs::takeOverWithTheHighlightClearedAsksForARow()
{
    QFETCH(bool, dates);
    QFETCH(bool, ctrlClick);
    ListTable &source = dates ? form()->datesView()->table() : form()->contactsView()->table();
    if (dates) {
        source.setRows({record(D::FieldCount, {{D::Topic, "Zahnarzt"}}), record(D::FieldCount, {{D::Topic, "Arzt"}})});
    } else {
        fillContacts(form());
    }
    // This selection is the one that must still be there at the end, so the result row clicked
    // later is row 1 and not row 0.
    source.setSelectedIndex(0);
    SearchDialog *search = dates ? dateSearch() : contactSearch();
    bool stayedOpen = false;
    int clicked = -1;
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(search)->setText(dates ? QStringLiteral("arzt") : QStringLiteral("schulz"));
        search->ButtonSucheFilterSetzenClick();
        auto *view = part<QTableView>(search, "JvListViewSuche");
        QWidget *viewport = view->viewport();
        // The middle of result row 1 in viewport coordinates. The row exists in both cases:
        // "schulz" gives three rows, "arzt" two.
        const QPoint onRow(5, view->rowViewportPosition(1) + view->rowHeight(1) / 2);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onRow);
        // Read before the second click, to show that the first one really chose the row; without
        // that the test would prove nothing about clearing.
        clicked = search->result().selectedIndex();
        if (ctrlClick) {
            // A Ctrl+click on a row that is already highlighted switches the highlight off.
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, onRow);
        } else {
            // Three pixels above the lower edge. The check that no row lies there is needed,
            // because a click on a row would choose it instead of clearing the highlight.
            const QPoint below(5, viewport->height() - 3);
            QVERIFY(!view->indexAt(below).isValid());
            QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        }
        part(search, "ButtonSucheOK")->click();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    };
    search->openSearch();
    QCOMPARE(clicked, 1);
    QVERIFY(stayedOpen);
    QCOMPARE(notices(), QStringList{form()->messages()[Msg::NoSearchResultChosen]});
    QCOMPARE(source.selectedIndex(), 0);
}

void TestSearchDialogs::dateSearchWorksOnTheDates()
{
    form()->datesView()->table().setRows({
        // In the main list Zahnarzt is row 0, Steuer row 1 and Arzt row 2. The due dates are the
        // only fields with digits.
        record(D::FieldCount, {{D::Topic, "Zahnarzt"}, {D::DueDate, "2025-03-14"}, {D::Categories, "~Termin~"}}),
        record(D::FieldCount, {{D::Topic, "Steuer"}, {D::DueDate, "2025-05-31"}, {D::Categories, "~Aufgabe~"}}),
        record(D::FieldCount, {{D::Topic, "Arzt"}, {D::DueDate, "2025-03-01"}, {D::Categories, "~Aufgabe~"}}),
    });
    WindowParts::fillCategoryList(appWindows().all(), QStringLiteral("CheckListBoxTermineKategorie"),
                                  {QStringLiteral("Termin"), QStringLiteral("Aufgabe")});
    // Nothing hands a character over to the date search.
    form()->settings().SearchOnTyping = true;
    // The same key opens the contact search when typing is switched on; sent to the date list it
    // must open nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    QApplication::sendEvent(form()->datesView()->list(), &press);
    QVERIFY(m_dialogs->answered.isEmpty());

    QStringList byWord;
    m_dialogs->onShown = [&](QDialog *) {
        QCOMPARE(searchText(dateSearch())->text(), QString());
        QCOMPARE(dateSearch()->result().rowCount(), 0);
        // The text occurs only in the due dates of the two March rows, so the search has to look
        // beyond the topic.
        searchText(dateSearch())->setText(QStringLiteral("2025-03"));
        dateSearch()->ButtonSucheFilterSetzenClick();
        byWord = resultCaptions(dateSearch());
        tick(dateSearch(), QStringLiteral("Aufgabe"));
        dateSearch()->ButtonSucheKategorienFilterClick();
        // The category filter starts from the whole list and gives Arzt and Steuer. Result row 1
        // is therefore Steuer, which is also row 1 of the main list.
        dateSearch()->result().setSelectedIndex(1);
        // The take-over closes the dialog, so this handler needs no reject().
        dateSearch()->ButtonSucheOKClick();
    };
    form()->datesView()->ButtonTermineSucheClick();
    QCOMPARE(byWord, (QStringList{"Arzt", "Zahnarzt"}));
    QCOMPARE(resultCaptions(dateSearch()), (QStringList{"Arzt", "Steuer"}));
    QCOMPARE(form()->datesView()->table().selectedIndex(), 1);

    m_dialogs->onShown = [&](QDialog *dialog) {
        QCOMPARE(searchText(dateSearch())->text(), QString());
        QCOMPARE(dateSearch()->result().rowCount(), 0);
        // Item 1 is "Aufgabe", the category ticked during the first opening.
        QCOMPARE(categoryList(dateSearch())->item(1)->checkState(), Qt::Unchecked);
        dialog->reject();
    };
    form()->datesView()->ButtonTermineSucheClick();
    QCOMPARE(m_dialogs->answered.size(), 2);
}

void TestSearchDialogs::exportWritesTheResultAsAWorkbook()
{
    QTemporaryDir tmp;
    // On Unix, Qt takes the temporary folder from this variable. A workbook written there lands in
    // `tmp` and is removed together with it at the end of the test.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    TestShell shell;
    fillContacts(form());
    m_dialogs->onShown = [&](QDialog *dialog) {
        searchText(contactSearch())->setText(QStringLiteral("anna berl"));
        contactSearch()->ButtonSucheFilterSetzenClick();
        part(dialog, "ButtonSucheExcelExport")->click();
        QCOMPARE(dialog->focusWidget(), part<QTableView>(dialog, "JvListViewSuche"));
        dialog->reject();
    };
    contactSearch()->openSearch();
    // The environment belongs to the whole process: left set, the variable would point later tests
    // to a folder that is already deleted. `tmp` itself stays until the workbook has been read.
    qunsetenv("TMPDIR");

    QCOMPARE(shell.opened.size(), 1);
    const QJsonObject book = readWorkbook(shell.opened.first());
    QCOMPARE(book["sheets"].toArray().first().toString(), form()->messages()[Msg::ContactsSheetTitle]);
    QStringList captions;
    for (const QJsonValue &cell : book["cells"].toArray()) {
        const QString ref = cell["ref"].toString();
        // Keeps column A below the first row. "A2" passes, while "AA2" fails because its second
        // character is no digit; with 45 columns there are such two-letter references.
        if (ref.size() > 1 && ref.at(0) == QLatin1Char('A') && ref.at(1).isDigit() && cell["row"].toInt() > 1)
            captions << cell["value"].toString();
    }
    // The comparison covers the order too: the workbook lists the rows as the result shows them.
    QCOMPARE(captions, resultCaptions(contactSearch()));
    QVERIFY(notices().isEmpty());
}

void TestSearchDialogs::aFailedWorkbookWriteIsReported()
{
    TestShell shell;
    // A sheet name the workbook refuses makes the write fail.
    form()->messages().setLine(Msg::DatesSheetTitle, QStringLiteral("Termine [alle]"));
    m_dialogs->onShown = [&](QDialog *dialog) {
        // No search has run, so the export starts from an empty result and the sheet name is what
        // makes it fail.
        part(dialog, "ButtonSucheExcelExport")->click();
        QCOMPARE(dialog->focusWidget(), part<QTableView>(dialog, "JvListViewSuche"));
        dialog->reject();
    };
    dateSearch()->openSearch();
    // The failure is reported exactly once, and no file is handed to the shell to be opened.
    QCOMPARE(notices(), QStringList{form()->messages()[Msg::FileShowFailed]});
    QVERIFY(shell.opened.isEmpty());
}

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
