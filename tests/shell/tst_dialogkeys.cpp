/*
 * Sends Return, keypad Enter and Space to the program's dialogs and checks which push buttons emit
 * clicked. Each test runs on a freshly created set of windows: a dialog is looked up by
 * objectName, shown and made active, and only then are its buttons collected, because the
 * collection depends on what is visible. Collecting cuts the buttons' handlers and puts signal
 * spies in their place. The tests then move the focus, send a key and compare the names of the
 * clicked buttons with the expected list.
 */
#include "app/widgets/pendreldialog.h"
#include "support/testwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The push buttons a user reaches in `dialog`, each cut off from its handler and watched, so
// that a press shows without running the command behind it.
struct WatchedButtons
{
    explicit WatchedButtons(QWidget *dialog)
    {
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // findChildren also descends into child windows, so the window() test drops buttons
            // that belong to another window nested under this dialog.
            if (button->window() != dialog || !button->isVisible() || !button->isEnabled()
                || button->focusPolicy() == Qt::NoFocus)
                continue;
            // Must come before the spy is made: null receiver and method remove every connection
            // of clicked, the spy's own included.
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            buttons.push_back(button);
            spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        }
    }

    // The objectNames of the buttons pressed since the last call.
    QStringList pressed()
    {
        QStringList names;
        // Clearing each spy makes every call report only the clicks since the previous one. A
        // button is named once however often it was clicked, in the order of the collection.
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!spies[i]->isEmpty())
                names << buttons[i]->objectName();
            spies[i]->clear();
        }
        return names;
    }

    std::vector<QPushButton *> buttons;
    // Entry i watches buttons[i]. Held by pointer because a QSignalSpy is a QObject and can be
    // neither copied nor moved.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace

// Return and Enter in the program's dialogs: on a focused button they press that button, with the
// focus elsewhere the dialog's default button, and Space presses the focused button as before.
class TestDialogKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnElsewherePressesTheDefaultButton_data();
    void returnElsewherePressesTheDefaultButton();

private:
    // Dialog `name`, shown and active.
    QDialog *shownDialog(const QString &name);

    std::unique_ptr<TestWindows> m_windows;
    QPointer<QDialog> m_shown;
};

void TestDialogKeys::init()
{
    // New windows for every data row, since WatchedButtons leaves the buttons of the previous row
    // without their handlers.
    m_windows = std::make_unique<TestWindows>();
    m_windows->create();
}

void TestDialogKeys::cleanup()
{
    // The QPointer is null when the row showed no dialog or the dialog is already gone.
    if (m_shown)
        m_shown->hide();
    m_windows.reset();
}

// Returns null when no window has that name, when it is not a QDialog, or when it does not become
// active in time; callers check this before going on.
QDialog *TestDialogKeys::shownDialog(const QString &name)
{
    QDialog *dialog = nullptr;
    for (QWidget *window : appWindows().every()) {
        if (window->objectName() == name)
            dialog = qobject_cast<QDialog *>(window);
    }
    if (!dialog)
        return nullptr;
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        return nullptr;
    m_shown = dialog;
    return dialog;
}

void TestDialogKeys::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString &name : kDialogNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TestDialogKeys::returnPressesTheFocusedButton()
{
    QFETCH(QString, dialog);
    QDialog *shown = shownDialog(dialog);
    QVERIFY(shown);
    QVERIFY(qobject_cast<PendrelDialog *>(shown));
    WatchedButtons watched(shown);
    QVERIFY(!watched.buttons.empty());
    for (QPushButton *button : watched.buttons) {
        // The whole list is compared, so if Return also set off the default button, pressed()
        // would give two names and the check would fail.
        const QStringList alone{button->objectName()};
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(watched.pressed(), alone);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(watched.pressed(), alone);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(watched.pressed(), alone);
        // The click handlers are cut off, so a dialog that closed here would have been closed by
        // the key itself.
        QVERIFY(shown->isVisible());
    }
}

void TestDialogKeys::returnElsewherePressesTheDefaultButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("defaultButton"); // empty: none
    QTest::newRow("event check, its list") << "OKBottomDlgEreignisCheck"
                                           << "CheckListBoxEreignisCheck"
                                           << "ButtonEreignisCheckWeiterZumProgramm";
    QTest::newRow("template dialog, a drop-down") << "OKBottomDlgKontakteGeburtstagsMailVorlage"
                                                  << "ComboBoxKontakteGeburtstagsMailVorlageMailVorlage"
                                                  << "ButtonKontakteGeburtstagsMailVorlageWeiter";
    QTest::newRow("series dialog, the count") << "OKBottomDlgTerminserie"
                                              << "MaskEditTerminserieTaeglichTage"
                                              << "ButtonTerminserieTermineErmitteln";
    QTest::newRow("series dialog, the dates") << "OKBottomDlgTerminserie"
                                              << "CheckListBoxTerminserie"
                                              << "ButtonTerminserieTermineErmitteln";
    // With no default button expected, Return in this field must leave every watched button
    // unclicked.
    QTest::newRow("mail window, the recipients") << "FormGeburtstagsMailIntern"
                                                 << "LabeledEditGeburtstagsMailInternAn"
                                                 << "";
    QTest::newRow("mail window, the attachments") << "FormGeburtstagsMailIntern"
                                                  << "lvFiles"
                                                  << "";
    QTest::newRow("search, its categories") << "OKBottomDlgSucheKontakte"
                                            << "CheckListBoxSucheKategorien"
                                            << "";
}

void TestDialogKeys::returnElsewherePressesTheDefaultButton()
{
    QFETCH(QString, dialog);
    QFETCH(QString, input);
    QFETCH(QString, defaultButton);
    QDialog *shown = shownDialog(dialog);
    QVERIFY(shown);
    WatchedButtons watched(shown);
    auto *control = shown->findChild<QWidget *>(input);
    QVERIFY(control);
    // Through a button first: it must give the default back when the focus moves on.
    watched.buttons.back()->setFocus(Qt::TabFocusReason);
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
    // No name has to become an empty list; a list holding one empty string has one element and
    // would not equal what pressed() returns when nothing was clicked.
    const QStringList expected = defaultButton.isEmpty() ? QStringList() : QStringList{defaultButton};
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(watched.pressed(), expected);
    QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(watched.pressed(), expected);
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
