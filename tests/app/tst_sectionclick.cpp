/*
 * Types keys into date and time fields and checks that a value entered the way the field displays
 * it ends up as that value. A table of typing cases runs against two bare fields in a small window
 * with SectionClick installed; the last test then starts the program and repeats the typing in the
 * date and time fields of its windows. Keys reach a field only when its window is active and it
 * has the focus, so both paths arrange that before they type.
 */
#include "app/widgets/sectionclick.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"

#include "support/fieldclicks.h"
#include "support/startedwindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

// A window with a bare date field and time field, shown as the program's windows show them.
struct Fields
{
    // Declared before the fields, because their initializers take its address as parent. It also
    // deletes both fields when it is destroyed, so the pointers need no delete.
    QWidget window;
    QDateEdit *date = new QDateEdit(QDate(1900, 1, 1), &window);
    QTimeEdit *time = new QTimeEdit(QTime(0, 0), &window);

    Fields()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(date);
        layout->addWidget(time);
        // Fixed formats keep the expected texts and the clicked character positions independent of
        // the locale.
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        SectionClick::installIn(&window);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
    }

    QDateTimeEdit *field(const QString &kind)
    {
        // The cast gives both branches a common type, as QDateEdit and QTimeEdit pointers do not
        // convert to each other. Any kind other than "date" yields the time field.
        return kind == QLatin1String("date") ? static_cast<QDateTimeEdit *>(date) : time;
    }
};

// The field shown with its window active: the main window's view and every page that holds it.
bool showField(TForm1 *form, QDateTimeEdit *field)
{
    if (form->contactsView()->isAncestorOf(field))
        form->ToolButtonKontakteClick();
    else if (form->datesView()->isAncestorOf(field))
        form->ToolButtonTermineClick();
    // Climbs from the field to the topmost parent and turns each stacked widget on the way to the
    // page that holds the field, so nested stacks open too. A field on a hidden page could not
    // take the focus.
    for (QWidget *w = field; w->parentWidget(); w = w->parentWidget()) {
        if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
            pages->setCurrentWidget(w);
    }
    QWidget *window = field->window();
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) && field->isVisible();
}

class TestSectionClick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedAsShown_data();
    void typedAsShown();
    void everyFieldOfTheWindowsTakesItsValueTypedAsShown();
};

void TestSectionClick::typedAsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before"); // typed after Tab into the field
    QTest::addColumn<int>("click"); // then a click before this character; -1: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("date with separators") << "date"
                                          << "" << -1 << "1975-12-20"
                                          << "1975-12-20";
    QTest::newRow("date with separators, 2") << "date"
                                             << "" << -1 << "1980-05-17"
                                             << "1980-05-17";
    // Four digits fill the year and two the month, and a filled section hands over to the next one
    // without a separator.
    QTest::newRow("date, digits alone") << "date"
                                        << "" << -1 << "19751220"
                                        << "1975-12-20";
    // No month starts with 5, so the digit completes the month as 05 and the field goes to the day
    // by itself. The separator typed next must not move it on again.
    QTest::newRow("date, month of one digit that fills it") << "date"
                                                            << "" << -1 << "1975-5-17"
                                                            << "1975-05-17";
    // A digit that leaves the section open: the separator moves on, as the field always did.
    QTest::newRow("date, month of one digit that may go on") << "date"
                                                             << "" << -1 << "1975-1-17"
                                                             << "1975-01-17";
    QTest::newRow("date, separator before any digit moves on") << "date"
                                                               << "" << -1 << "-12-20"
                                                               << "1900-12-20";
    // The first separator belongs to the filled year; the second leaves the month at 01 and goes
    // to the day.
    QTest::newRow("date, a second separator moves on") << "date"
                                                       << "" << -1 << "1975--20"
                                                       << "1975-01-20";
    // Character 6 lies in the month of 1900-01-01, so the typing starts there and the year stays
    // 1900.
    QTest::newRow("date, clicked month") << "date"
                                         << "" << 6 << "12-20"
                                         << "1900-12-20";
    // A click after the filled section decides where the next separator goes.
    QTest::newRow("date, click after a filled section") << "date"
                                                        << "1975" << 6 << "-20"
                                                        << "1975-01-20";
    QTest::newRow("time with separator") << "time"
                                         << "" << -1 << "09:30"
                                         << "09:30";
    // No hour starts with 9, so the digit fills the hour as 09 and the colon after it must not
    // skip the minutes.
    QTest::newRow("time, hour of one digit") << "time"
                                             << "" << -1 << "9:30"
                                             << "09:30";
    QTest::newRow("time, digits alone") << "time"
                                        << "" << -1 << "2359"
                                        << "23:59";
}

// A date or time typed as the field shows it, separators included, is that date or time.
void TestSectionClick::typedAsShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(int, click);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fields f;
    QDateTimeEdit *field = f.field(kind);
    // Focus by Tab selects the first section, so the typing starts at the year or the hour.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, before);
    if (click >= 0)
        clickFieldCharacter(field, click);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
}

// Every date and time field of the program's windows, in the panels and the dialogs alike.
void TestSectionClick::everyFieldOfTheWindowsTakesItsValueTypedAsShown()
{
    StartedWindow started;
    QVERIFY(started.start());
    const QDateTime typed(QDate(1975, 12, 20), QTime(9, 30));
    // Wrong texts are collected instead of ending the test, so one run names every field that
    // fails.
    QStringList wrong;
    for (QWidget *window : appWindows().every()) {
        for (QDateTimeEdit *field : window->findChildren<QDateTimeEdit *>()) {
            // The search goes through all descendants, so the main window also finds the fields of
            // dialogs it owns. Each field is tested only in the pass of its own window.
            if (field->window() != window)
                continue; // a dialog's, which the main window owns
            QVERIFY2(showField(started.form, field), qPrintable(field->objectName()));
            field->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY2(field->hasFocus(), qPrintable(field->objectName()));
            // The text follows the field's own format: with yyyy-MM-dd it is 1975-12-20, with
            // HH:mm it is 09:30.
            const QString shown = typed.toString(field->displayFormat());
            QTest::keyClicks(field, shown);
            if (field->text() != shown)
                wrong << QStringLiteral("%1: \"%2\"").arg(field->objectName(), field->text());
        }
        if (window != started.form)
            window->hide();
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    QVERIFY2(started.unexpectedQuestions().isEmpty(), qPrintable(started.unexpectedQuestions()));
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(TestSectionClick)
#include "tst_sectionclick.moc"
