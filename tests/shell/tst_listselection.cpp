#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/alarmengine.h"
#include "dates/daterecord.h"
#include "dates/widgets/alarmswitch.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "dates/widgets/recordselector.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

using C = ContactRecord;
using D = DateRecord;
using RecordRows::contactLine;

namespace {

// A line of the dates data file ("|").
QByteArray dateLine(const QByteArray &topic, const QByteArray &dueDate, const QByteArray &dueTime)
{
    QList<QByteArray> parts(D::FieldCount);
    parts[D::Topic] = topic;
    parts[D::DueDate] = dueDate;
    parts[D::DueTime] = dueTime;
    return parts.join('|') + "\r\n";
}

// The lists as the user sees them: the second row is the one asked about, the third the one
// an alarm window opens. Nothing falls due around the test's clock.
const QStringList kContacts = {QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("Carl")};
const QStringList kDates = {QStringLiteral("Arzt"), QStringLiteral("Steuer"), QStringLiteral("Zahnarzt")};

} // namespace

// The records the commands of both lists act on, in the shown main window: for a command that
// asks first, the record it asked about, whatever another window selects while the question waits.
class TestListSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void deleteTakesTheRecordAskedAbout_data();
    void deleteTakesTheRecordAskedAbout();
    void deleteOfARecordGoneMeanwhileChangesNothing_data();
    void deleteOfARecordGoneMeanwhileChangesNothing();

private:
    TForm1 *form() { return m_window->form; }
    bool isContacts(const QString &list) const { return list == QLatin1String("contacts"); }
    ListTable &table(const QString &list)
    {
        return isContacts(list) ? form()->contactsView()->table() : form()->datesView()->table();
    }
    QTableView *view(const QString &list)
    {
        return form()->findChild<QTableView *>(isContacts(list) ? QStringLiteral("JvListViewKontakte")
                                                                : QStringLiteral("JvListViewTermine"));
    }
    // Shows the list's view, as its tool button does.
    void show(const QString &list);
    QStringList captions(const QString &list);
    // A click on row `row` of the list, and one below its last row.
    void clickRow(const QString &list, int row, Qt::KeyboardModifiers modifiers = {});
    // Clicks the button or triggers the menu item named `name`.
    void runCommand(const char *name);
    // Opens an alarm window for the third row of the list.
    TOKBottomDlgAlarmAnzeige *alarmWindowForTheThirdRow(const QString &list);
    QString shownCaption(const QString &list);

    std::unique_ptr<StartedWindow> m_window;
};

void TestListSelection::init()
{
    m_window = std::make_unique<StartedWindow>();
    const QString data = m_window->install.dataDir;
    writeFile(data + QStringLiteral("contacts.dtb"),
              contactLine("Carl", {{C::Firstname, "Clara"}, {C::Birthday, "1970-05-06"}, {C::City, "Celle"}})
                  + contactLine("Anna", {{C::Firstname, "Alma"}, {C::City, "Aachen"}})
                  + contactLine("Berta", {{C::Firstname, "Bea"}, {C::City, "Bonn"}, {C::Link, "/tmp"}}));
    writeFile(data + QStringLiteral("dates.dtb"),
              dateLine("Zahnarzt", "2030-01-03", "09:30") + dateLine("Arzt", "2030-01-01", "08:00")
                  + dateLine("Steuer", "2030-01-02", "09:00"));
    QVERIFY(m_window->start());
    QCOMPARE(captions(QStringLiteral("contacts")), kContacts);
    QCOMPARE(captions(QStringLiteral("dates")), kDates);
    m_window->boxes->shown.clear();
}

void TestListSelection::cleanup()
{
    const std::unique_ptr<StartedWindow> window = std::move(m_window);
    for (const auto &alarm : window->form->alarmSwitch().alarmWindows().windows())
        alarm->hide();
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

void TestListSelection::show(const QString &list)
{
    if (isContacts(list))
        form()->ToolButtonKontakteClick();
    else
        form()->ToolButtonTermineClick();
}

QStringList TestListSelection::captions(const QString &list)
{
    QStringList result;
    for (int i = 0; i < table(list).rowCount(); ++i)
        result << table(list).row(i).caption();
    return result;
}

void TestListSelection::clickRow(const QString &list, int row, Qt::KeyboardModifiers modifiers)
{
    QTableView *v = view(list);
    const QPoint at(5, v->rowViewportPosition(row) + v->rowHeight(row) / 2);
    QCOMPARE(v->indexAt(at).row(), row);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, modifiers, at);
}

void TestListSelection::runCommand(const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto *button = form()->findChild<QAbstractButton *>(objectName)) {
        button->click();
        return;
    }
    auto *action = form()->findChild<QAction *>(objectName);
    QVERIFY2(action, name);
    action->trigger();
}

TOKBottomDlgAlarmAnzeige *TestListSelection::alarmWindowForTheThirdRow(const QString &list)
{
    Alarm alarm;
    if (isContacts(list)) {
        alarm.target.kind = AlarmKind::Contact;
        alarm.target.lastname = QStringLiteral("Carl");
        alarm.target.firstname = QStringLiteral("Clara");
        alarm.target.date = QStringLiteral("1970-05-06");
        alarm.target.dayKind = form()->messages()[Msg::BirthdayKind];
        alarm.text = QStringLiteral("Geburtstag: Clara Carl");
    } else {
        alarm.target.kind = AlarmKind::Date;
        alarm.target.topic = QStringLiteral("Zahnarzt");
        alarm.target.date = QStringLiteral("2030-01-03");
        alarm.target.dueTime = QStringLiteral("09:30");
        alarm.time = QStringLiteral("09:30");
        alarm.text = QStringLiteral("Termin: Zahnarzt");
    }
    alarm.dayKey = QStringLiteral("03.01.2030");
    AlarmWindows &windows = form()->alarmSwitch().alarmWindows();
    windows.openAlarmWindow(alarm);
    TOKBottomDlgAlarmAnzeige *window = windows.windows().back().get();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QString TestListSelection::shownCaption(const QString &list)
{
    const char *name = isContacts(list) ? "EditKontakteNachnameFirma" : "EditTermineThema";
    return form()->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

void TestListSelection::deleteTakesTheRecordAskedAbout_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("meanwhile");
    for (const char *list : {"contacts", "dates"}) {
        const QString l = QString::fromLatin1(list);
        QTest::addRow("%s, Öffnen in an alarm window", list) << l << "Öffnen";
        QTest::addRow("%s, Öffnen for the other list", list) << l << "Öffnen, other list";
        QTest::addRow("%s, the event-check result's way", list) << l << "record selector";
        QTest::addRow("%s, a click in the list", list) << l << "click";
    }
}

void TestListSelection::deleteTakesTheRecordAskedAbout()
{
    QFETCH(QString, list);
    QFETCH(QString, meanwhile);
    const QString other = isContacts(list) ? QStringLiteral("dates") : QStringLiteral("contacts");
    const QString opened = meanwhile.endsWith(QLatin1String("other list")) ? other : list;
    TOKBottomDlgAlarmAnzeige *alarm =
        meanwhile.startsWith(QStringLiteral("Öffnen")) ? alarmWindowForTheThirdRow(opened) : nullptr;
    show(list);
    clickRow(list, 1);
    const QString asked = table(list).row(1).caption();
    QCOMPARE(shownCaption(list), asked);

    QString selectedWhileAsked;
    m_window->boxes->setNextAnswer(true, [&] {
        if (alarm)
            QTest::mouseClick(alarm->findChild<QPushButton *>(QStringLiteral("ButtonAlarmAnzeigeOeffnen")),
                              Qt::LeftButton);
        else if (meanwhile == QLatin1String("record selector"))
            form()->records().select(isContacts(list) ? MainView::Contacts : MainView::Dates, 2);
        else
            clickRow(list, 2);
        const ListRow *selected = table(opened).selectedRow();
        selectedWhileAsked = selected ? selected->caption() : QString();
    });
    runCommand(isContacts(list) ? "ButtonKontakteKontaktLoeschen" : "ButtonTermineTerminLoeschen");

    // Another record was selected while the question waited; the one asked about went.
    QCOMPARE(selectedWhileAsked, captions(opened).last());
    const QStringList expected = isContacts(list) ? QStringList{"Anna", "Carl"} : QStringList{"Arzt", "Zahnarzt"};
    QCOMPARE(captions(list), expected);
    QCOMPARE(captions(other), isContacts(other) ? kContacts : kDates);
    QCOMPARE(m_window->boxes->shown.size(), 1);
    const Msg question = isContacts(list) ? Msg::DeleteContactQuestion : Msg::DeleteDateQuestion;
    QCOMPARE(m_window->boxes->shown[0].text, form()->messages()[question]);
    // As after any delete, the row before the deleted one is selected and shown.
    QCOMPARE(table(list).selectedIndex(), 0);
    QVERIFY(view(list)->selectionModel()->isRowSelected(0, {}));
    QCOMPARE(shownCaption(list), expected.first());
    QVERIFY(isContacts(list) ? form()->state().ContactsModified : form()->state().DatesModified);
}

void TestListSelection::deleteOfARecordGoneMeanwhileChangesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("contacts") << "contacts";
    QTest::newRow("dates") << "dates";
}

void TestListSelection::deleteOfARecordGoneMeanwhileChangesNothing()
{
    QFETCH(QString, list);
    show(list);
    clickRow(list, 1);
    const QString asked = table(list).row(1).caption();
    m_window->boxes->setNextAnswer(true, [&] {
        table(list).removeRow(1);
        form()->records().select(isContacts(list) ? MainView::Contacts : MainView::Dates, 0);
    });
    runCommand(isContacts(list) ? "ButtonKontakteKontaktLoeschen" : "ButtonTermineTerminLoeschen");

    QCOMPARE(table(list).rowCount(), 2);
    QVERIFY(!captions(list).contains(asked));
    QCOMPARE(table(list).selectedIndex(), 0);
    const ProgramTexts &texts = form()->programTexts();
    const QString listName = texts[isContacts(list) ? ProgramText::ContactsListName : ProgramText::DatesListName];
    QCOMPARE(m_window->boxes->shown.size(), 2);
    QCOMPARE(m_window->boxes->shown[1].kind, QStringLiteral("notice"));
    QCOMPARE(m_window->boxes->shown[1].text, texts[ProgramText::RecordGone].arg(listName));
    QCOMPARE(form()->statusText(),
             isContacts(list) ? QStringLiteral("Kontakt-Löschung abgebrochen!")
                              : QStringLiteral("Termin-Löschung abgebrochen!"));
    QVERIFY(!(isContacts(list) ? form()->state().ContactsModified : form()->state().DatesModified));
}

QTEST_MAIN(TestListSelection)
#include "tst_listselection.moc"
