#include "app/widgets/commandtable.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "lists/listtable.h"
#include "support/startedwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// The command table: every menu item, tool button and button starts its command through one
// wrapper, which first writes the field being typed in into its record.
class TestCommandTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyCommandSeesTheTypedField_data();
    void everyCommandSeesTheTypedField();
    void everyMenuItemAndViewButtonHasACommand();

private:
    std::unique_ptr<StartedWindow> m_started;
};

void TestCommandTable::init()
{
    m_started = std::make_unique<StartedWindow>();
    QVERIFY(m_started->start());
}

void TestCommandTable::cleanup()
{
    const std::unique_ptr<StartedWindow> started = std::move(m_started);
    QVERIFY2(started->unexpectedQuestions().isEmpty(), qPrintable(started->unexpectedQuestions()));
}

void TestCommandTable::everyCommandSeesTheTypedField_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("inDates");
    // The table of a window made for the rows only; each row gets a fresh window.
    StartedWindow started;
    QVERIFY(started.start());
    for (const CommandBinding &binding : started.form->commandTable().bindings()) {
        const bool inDates = qobject_cast<DatesView *>(binding.owner) != nullptr;
        QTest::newRow(qPrintable(binding.objectName)) << binding.objectName << inDates;
    }
}

void TestCommandTable::everyCommandSeesTheTypedField()
{
    QFETCH(QString, objectName);
    QFETCH(bool, inDates);
    TForm1 *form = m_started->form;

    // A field of the command's view (contacts for the shell's own commands) holds typed text and
    // keeps the focus; its record gets the text only when the field is left or committed.
    if (inDates)
        form->ToolButtonTermineClick();
    else
        form->ToolButtonKontakteClick();
    ListTable &table = inDates ? form->datesView()->table() : form->contactsView()->table();
    const int field = inDates ? int(DateRecord::Contact) : int(ContactRecord::Firstname);
    table.setSelectedIndex(0);
    auto *edit = form->findChild<QLineEdit *>(inDates ? QStringLiteral("EditTermineKontakt")
                                                      : QStringLiteral("EditKontakteVorname"));
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QCOMPARE_NE(table.row(0).field(field), QStringLiteral("typed"));

    QString seen;
    bool ran = false;
    form->commandTable().replaceHandler(objectName, [&] {
        ran = true;
        seen = table.row(0).field(field);
    });

    QObject *object = form->findChild<QObject *>(objectName);
    QVERIFY(object);
    if (auto *action = qobject_cast<QAction *>(object)) {
        // Feature switches, the view switch and the alarm state may have disabled the item.
        action->setEnabled(true);
        action->trigger();
    } else {
        auto *button = qobject_cast<QAbstractButton *>(object);
        QVERIFY(button);
        button->setEnabled(true);
        // click() takes no focus, like a menu item or tool button.
        button->click();
    }
    QVERIFY(ran);
    QCOMPARE(seen, QStringLiteral("typed"));
    QVERIFY(edit->hasFocus());
}

void TestCommandTable::everyMenuItemAndViewButtonHasACommand()
{
    TForm1 *form = m_started->form;
    QStringList bound;
    for (const CommandBinding &binding : form->commandTable().bindings())
        bound << binding.objectName;

    QStringList missing;
    for (const QAction *action : form->findChildren<QAction *>()) {
        // A submenu's own entry and Qt's unnamed helper actions start no command; the dialogs
        // have no menus of their own.
        if (action->objectName().isEmpty() || action->menu())
            continue;
        if (!bound.contains(action->objectName()))
            missing << action->objectName();
    }
    // Buttons on the hidden panel are procedures that other commands run directly.
    const QWidget *hidden = form->findChild<QWidget *>(QStringLiteral("PanelVerborgeneButtonsEtc"));
    for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        const bool isCommand = name.startsWith(QLatin1String("Button")) || name.startsWith(QLatin1String("JvImgBtn"))
            || name.startsWith(QLatin1String("ToolButton"));
        // The dialogs connect their own buttons.
        if (!isCommand || button->window() != form || (hidden && hidden->isAncestorOf(button)))
            continue;
        if (!bound.contains(name))
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
