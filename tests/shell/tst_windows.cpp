#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "contacts/widgets/contactsview.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/okbottomdlginfo.h"
#include "shell/settingscontroller.h"
#include "support/testwindows.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

QStringList namesOf(const QList<QWidget *> &windows)
{
    QStringList names;
    for (const QWidget *window : windows)
        names << window->objectName();
    return names;
}

QStringList childDialogs(const QObject *form)
{
    QStringList dialogs;
    for (QObject *child : form->children()) {
        if (qobject_cast<QDialog *>(child))
            dialogs << child->objectName();
    }
    return dialogs;
}

bool isInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget)
        || (qobject_cast<const QAbstractItemView *>(widget) && !qobject_cast<const QHeaderView *>(widget));
}

// The inputs a user can reach: not the parts of another input (a drop-down's list, a date box's
// edit), not those the program hides; those on a page not shown count.
QList<QWidget *> inputsOf(QWidget *window)
{
    QList<QWidget *> inputs;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !isInput(widget))
            continue;
        bool reachable = true;
        for (QWidget *w = widget; w != window && reachable; w = w->parentWidget()) {
            reachable =
                (w == widget || !isInput(w)) && (!w->isHidden() || qobject_cast<QStackedWidget *>(w->parentWidget()));
        }
        if (reachable)
            inputs << widget;
    }
    return inputs;
}

// The caption of a group that holds several inputs names none of them.
bool namedByItsGroup(QWidget *input, const QString &name, const QList<QWidget *> &inputs)
{
    for (QWidget *w = input->parentWidget(); w; w = w->parentWidget()) {
        auto *group = qobject_cast<QGroupBox *>(w);
        if (!group || group->title() != name)
            continue;
        const auto inGroup = [group](QWidget *other) { return group->isAncestorOf(other); };
        if (std::count_if(inputs.begin(), inputs.end(), inGroup) > 1)
            return true;
    }
    return false;
}

// What an input holds, which must not name it.
QString valueOf(const QWidget *input)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(input))
        return edit->text();
    if (auto *box = qobject_cast<const QComboBox *>(input))
        return box->currentText();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(input))
        return spin->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(input))
        return memo->toPlainText();
    if (auto *memo = qobject_cast<const QTextEdit *>(input))
        return memo->toPlainText();
    return QString();
}

// The group assistive tools see an input in: its nearest named group box or group, else its
// window.
const QObject *groupOf(QWidget *input)
{
    for (QWidget *w = input->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        if (accessible && accessible->role() == QAccessible::Grouping && !accessible->text(QAccessible::Name).isEmpty())
            return w;
    }
    return input->window();
}

// The objectName of every input of the window that assistive tools see without a name, or named
// by its value, by a label not its own, read as a label that differs from its name, by the caption
// of its group, or by the name of another input of its group.
QStringList unnamedInputs(QWidget *window)
{
    QStringList unnamed;
    const QList<QWidget *> inputs = inputsOf(window);
    QHash<QPair<const QObject *, QString>, QString> named;
    for (QWidget *input : inputs) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(input);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        const QString value = valueOf(input);
        QString label;
        for (QLabel *l : window->findChildren<QLabel *>()) {
            if (l->buddy() == input)
                label = QString(l->text()).remove(QLatin1Char('&'));
        }
        // A screen reader names an input by the label it is labelled by (unless that holds it).
        QString readAs;
        const auto labels = accessible ? accessible->relations(QAccessible::Label)
                                       : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
        for (const auto &relation : labels) {
            auto *by = qobject_cast<QWidget *>(relation.first->object());
            if (!(by && by->isAncestorOf(input)) && relation.first->text(QAccessible::Name) != name)
                readAs = relation.first->text(QAccessible::Name);
        }
        const QString twin = named.value({groupOf(input), name});
        if (name.trimmed().isEmpty())
            unnamed << input->objectName() + QStringLiteral(" (no name)");
        else if (!value.isEmpty() && name == value)
            unnamed << input->objectName() + QStringLiteral(" (named by its value \"%1\")").arg(value);
        else if (!label.isEmpty() && !name.contains(label))
            unnamed << input->objectName() + QStringLiteral(" (\"%1\", not its label \"%2\")").arg(name, label);
        else if (!readAs.isEmpty())
            unnamed << input->objectName() + QStringLiteral(" (\"%1\", read as its label \"%2\")").arg(name, readAs);
        else if (namedByItsGroup(input, name, inputs))
            unnamed << input->objectName() + QStringLiteral(" (named by its group \"%1\")").arg(name);
        else if (!twin.isEmpty())
            unnamed << input->objectName() + QStringLiteral(" (\"%1\" as %2 in its group)").arg(name, twin);
        named.insert({groupOf(input), name}, input->objectName());
    }
    return unnamed;
}

QString accessibleName(QWidget *window, const char *name)
{
    auto *widget = window->findChild<QWidget *>(QLatin1String(name));
    QAccessibleInterface *accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

class TestAppWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdInOrderWithTheirNames();
    void dialogsAreCreatedOnFirstUse();
    void everyInputIsNamedByItsLabel_data();
    void everyInputIsNamedByItsLabel();
    void dropDownsTellTheirValue_data();
    void dropDownsTellTheirValue();
    void dropDownTellsItsListOpen();
    void checkListsTellTheirTicks_data();
    void checkListsTellTheirTicks();
    void pageTabsNameThePageShown();
    void namesFollowTheLanguageFile();
};

void TestAppWindows::createdInOrderWithTheirNames()
{
    TestWindows created;
    created.create();
    AppWindows &windows = appWindows();
    QVERIFY(!windows.Form1->isVisible());
    QCOMPARE(windows.Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(windows.Form1->windowTitle(), QStringLiteral("Pendrel " PENDREL_VERSION));
    QCOMPARE(namesOf(windows.every()), QStringList{"Form1"} + kDialogNames);
    QCOMPARE(childDialogs(windows.Form1), kDialogNames);
}

void TestAppWindows::dialogsAreCreatedOnFirstUse()
{
    TestWindows created;
    created.create();
    AppWindows &windows = appWindows();
    // The start-up's event check shows one of its two dialogs: they are there from the start.
    QCOMPARE(namesOf(windows.all()),
             (QStringList{"Form1", "OKBottomDlgEreignisCheck", "OKBottomDlgEreignisCheckLeer"}));
    QVERIFY(!windows.existing<TOKBottomDlgKonfiguration>());

    TOKBottomDlgSucheKontakte *search = windows.dialog<TOKBottomDlgSucheKontakte>();
    QVERIFY(search);
    QCOMPARE(search->parent(), windows.Form1);
    QCOMPARE(windows.dialog<TOKBottomDlgSucheKontakte>(), search);
    QCOMPARE(windows.existing<TOKBottomDlgSucheKontakte>(), search);
    QVERIFY(!windows.existing<TOKBottomDlgKonfiguration>());
    // Whatever the order of first use, the windows keep their fixed order.
    windows.dialog<TOKBottomDlgKonfiguration>();
    QCOMPARE(namesOf(windows.all()),
             (QStringList{"Form1", "OKBottomDlgEreignisCheck", "OKBottomDlgEreignisCheckLeer",
                          "OKBottomDlgKonfiguration", "OKBottomDlgSucheKontakte"}));
    QCOMPARE(namesOf(windows.every()), QStringList{"Form1"} + kDialogNames);

    created.destroy();
    QVERIFY(windows.all().isEmpty());
    QVERIFY(!windows.existing<TOKBottomDlgSucheKontakte>());
}

void TestAppWindows::everyInputIsNamedByItsLabel_data()
{
    QTest::addColumn<int>("window");
    const QStringList names = QStringList{"Form1"} + kDialogNames;
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << i;
}

void TestAppWindows::everyInputIsNamedByItsLabel()
{
    QFETCH(int, window);
    TestWindows created;
    created.create();
    QWidget *shown = appWindows().every().at(window);
    const QStringList unnamed = unnamedInputs(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAppWindows::dropDownsTellTheirValue_data()
{
    everyInputIsNamedByItsLabel_data();
}

// Every drop-down a user can reach is named as before, and its current item is its value, its text
// and the one item selected in its list, at once after a key changed it with the list closed.
void TestAppWindows::dropDownsTellTheirValue()
{
    QFETCH(int, window);
    TestWindows created;
    created.create();
    QWidget *shown = appWindows().every().at(window);
    for (QWidget *input : inputsOf(shown)) {
        auto *box = qobject_cast<QComboBox *>(input);
        if (!box || box->count() < 2 || !box->isEnabled())
            continue;
        const QByteArray what = box->objectName().toUtf8();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(accessible->state().expandable, what);
        QVERIFY2(!accessible->state().expanded, what);
        QCOMPARE(accessible->text(QAccessible::Value), box->currentText());
        // A screen reader reads the current item as the text the box shows.
        const auto shownText = [accessible] {
            QAccessibleTextInterface *text = accessible->textInterface();
            return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
        };
        QCOMPARE(shownText(), box->currentText());

        const int before = box->currentIndex();
        QTest::keyClick(box, before + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY2(box->currentIndex() != before, what);
        QCOMPARE(accessible->text(QAccessible::Value), box->currentText());
        QCOMPARE(shownText(), box->currentText());
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QAccessibleInterface *list = accessible->child(0);
        QVERIFY2(list && list->role() == QAccessible::List, what);
        QCOMPARE(list->childCount(), box->count());
        for (int row = 0; row < box->count(); ++row) {
            QAccessibleInterface *item = list->child(row);
            QVERIFY2(item->state().selected == (row == box->currentIndex()), what + " row " + QByteArray::number(row));
        }
        QCOMPARE(list->child(box->currentIndex())->text(QAccessible::Name), box->currentText());
    }
}

void TestAppWindows::dropDownTellsItsListOpen()
{
    TestWindows created;
    created.create();
    QWidget *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    dialog->show();
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxKonfigurationEreignisCheckKontakteTageDavor"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    dialog->findChild<QTabWidget *>(QStringLiteral("PageControlKonfiguration"))->setCurrentIndex(4);
    QVERIFY(box->isVisible());
    box->showPopup();
    QTRY_VERIFY(accessible->state().expanded);
    box->hidePopup();
    QTRY_VERIFY(!accessible->state().expanded);
    QVERIFY(accessible->state().expandable);
}

void TestAppWindows::checkListsTellTheirTicks_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("contact categories") << "CheckListBoxKontakteKategorie";
    QTest::newRow("date categories") << "CheckListBoxTermineKategorie";
}

// A check list's items are check boxes that say whether they are ticked, which a screen reader
// reads when it reaches one and when its tick changes (Qt's own list items it reads as items
// without a tick, and their change not at all); a tick by the Space key or by the item's action
// shows at once. (The change of state told is an event, which no assistive tool receives
// offscreen.)
void TestAppWindows::checkListsTellTheirTicks()
{
    QFETCH(QString, list);
    TestWindows created;
    created.install.writeConfig("[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n"
                                "[Additional]\r\nContactCategories=Privat|Verein\r\nDateCategories=Termin|Aufgabe\r\n");
    TForm1 *form = created.create();
    form->FormShow();
    auto *view = form->findChild<QAbstractItemView *>(list);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(accessible->childCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface *item = accessible->child(row);
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QCOMPARE(item->text(QAccessible::Name), view->model()->index(row, 0).data().toString());
        QCOMPARE(item->parent()->object(), view);
        QCOMPARE(accessible->indexOfChild(item), row);
        QVERIFY(item->state().checkable);
        QVERIFY(!item->state().checked);
    }

    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(accessible->child(1)->state().checked);
    QVERIFY(!accessible->child(0)->state().checked);
    QAccessibleActionInterface *action = accessible->child(0)->actionInterface();
    QVERIFY(action);
    action->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(accessible->child(0)->state().checked);
    QCOMPARE(view->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(created.boxes->shown.size(), 0);
}

// The page tabs are named by the page shown, whichever way the page changes.
void TestAppWindows::pageTabsNameThePageShown()
{
    TestWindows created;
    created.create();
    auto *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("PageControlKonfiguration"));
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(pages->tabBar());
    QCOMPARE(tabs->text(QAccessible::Name), QStringLiteral("Allgemeines"));
    pages->setCurrentIndex(3);
    QCOMPARE(tabs->text(QAccessible::Name), pages->tabText(3));
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    QCOMPARE(pages->currentIndex(), 4);
    QCOMPARE(tabs->text(QAccessible::Name), pages->tabText(4));
}

void TestAppWindows::namesFollowTheLanguageFile()
{
    TestWindows created;
    writeFile(created.install.programDir + QStringLiteral("language-english.ini"),
              "[Form1]\r\nLabelKontakteVorname.Caption=First name:\r\n"
              "LabelKontakteGeburtstag.Caption=Birthday:\r\n"
              "LabelKontakteGeburtstagDeaktiviert.Caption=off in check and alarm\r\n"
              "LabelKontaktePrivatUeberschrift.Caption=Private\r\n"
              "LabelKontakteKategorie.Caption=Category:\r\nLabelTerminePrio.Caption=Priority:\r\n"
              "LabelTermineFaelligkeit.Caption=Due:\r\nGroupBoxTermineListe.Caption=Dates\r\n"
              "[OKBottomDlgInfo]\r\nOKBottomDlgInfo.Caption=About\r\n"
              "[ProgramTexts]\r\nDueTimeInputName=time\r\nNotesEnlargeButtonName=enlarge notes\r\n"
              "NotesShrinkButtonName=shrink notes\r\nSeriesWeeklyIntervalInputName=weeks apart\r\n");
    created.install.writeConfig("[General]\r\nLanguage=English\r\n"
                                "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    TForm1 *form = created.create();
    form->FormShow();

    QCOMPARE(accessibleName(form, "EditKontakteVorname"), QStringLiteral("First name:"));
    QCOMPARE(accessibleName(form, "CheckBoxKontakteGeburtstag"), QStringLiteral("Birthday: off in check and alarm"));
    // A screen reader reads the box by its label, which reads so too.
    QCOMPARE(accessibleName(form, "LabelKontakteGeburtstagDeaktiviert"),
             QStringLiteral("Birthday: off in check and alarm"));
    QCOMPARE(accessibleName(form, "PanelKontaktePrivat"), QStringLiteral("Private"));
    // A button showing a sign is named by what it does next.
    QCOMPARE(accessibleName(form, "ButtonKontakteSonstiges"), QStringLiteral("enlarge notes"));
    form->contactsView()->ButtonKontakteSonstigesClick();
    QCOMPARE(accessibleName(form, "ButtonKontakteSonstiges"), QStringLiteral("shrink notes"));
    form->contactsView()->ButtonKontakteSonstigesClick();
    QCOMPARE(accessibleName(form, "ButtonKontakteSonstiges"), QStringLiteral("enlarge notes"));
    QCOMPARE(accessibleName(form, "CheckListBoxKontakteKategorie"), QStringLiteral("Category:"));
    QCOMPARE(accessibleName(form, "ComboBoxTerminePrio"), QStringLiteral("Priority:"));
    QCOMPARE(accessibleName(form, "DateTimePickerTermineFaelligkeitsdatum"), QStringLiteral("Due:"));
    QCOMPARE(accessibleName(form, "DateTimePickerTermineFaelligkeitszeit"), QStringLiteral("Due: time"));
    QCOMPARE(accessibleName(form, "JvListViewTermine"), QStringLiteral("Dates"));
    // A dialog made after the language step is named from the texts it is given.
    QCOMPARE(accessibleName(appWindows().dialog<TOKBottomDlgInfo>(), "MemoInfoTitel"), QStringLiteral("About"));
    QCOMPARE(accessibleName(appWindows().dialog<TOKBottomDlgTerminserie>(), "ComboBoxTerminserieWoechentlichWoche"),
             QStringLiteral("weeks apart"));
    QCOMPARE(created.boxes->shown.size(), 0);
}

QTEST_MAIN(TestAppWindows)
#include "tst_windows.moc"
