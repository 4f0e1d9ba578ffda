#include "app/mainview.h"
#include "app/widgets/focusedpage.h"
#include "contacts/widgets/contactsview.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using F = ContactRecord::Field;

// The keys go where the user can see them: a command that puts the focus into a field shows the
// page holding it, and Tab stops only at controls that are shown, named and not covered.
class TestFocusVisible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsShowThePageOfTheFieldTheyFocus_data();
    void commandsShowThePageOfTheFieldTheyFocus();
    void focusGivenByCodeShowsItsPage();
    void tabStopsOnlyAtShownNamedControls_data();
    void tabStopsOnlyAtShownNamedControls();

private:
    template<class T> T *part(const char *name) { return m_window->form->findChild<T *>(QString::fromLatin1(name)); }
    QTabWidget *pages() { return part<QTabWidget>("PageControlKontakte"); }

    std::unique_ptr<StartedWindow> m_window;
};

namespace {

// The controls Tab moves through in `window`, in order, as Qt's own Tab chooses them.
QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()
            && w->window() == window)
            chain << w;
    }
    return chain;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

} // namespace

void TestFocusVisible::init()
{
    m_window = std::make_unique<StartedWindow>();
    writeFile(m_window->install.dataDir + QStringLiteral("contacts.dtb"),
              RecordRows::contactLine("Meier", {{F::Firstname, "Eva"}}));
    QVERIFY(m_window->start());
}

void TestFocusVisible::cleanup()
{
    const std::unique_ptr<StartedWindow> window = std::move(m_window);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

void TestFocusVisible::commandsShowThePageOfTheFieldTheyFocus_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Neuer Kontakt") << "ButtonKontakteNeuerKontakt";
    QTest::newRow("Kontakt kopieren") << "ButtonKontakteKontaktKopieren";
}

// The user looks at "Weitere Kontaktinfos", typing in one of its fields, and starts a command
// that puts the focus into "Vorname:" on the other page: that page comes up, and so do the keys.
void TestFocusVisible::commandsShowThePageOfTheFieldTheyFocus()
{
    QFETCH(QString, button);
    pages()->setCurrentWidget(part<QWidget>("TabSheetKontakte2"));
    part<QLineEdit>("EditKontakteFeld22")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), part<QWidget>("EditKontakteFeld22"));

    m_window->form->findChild<QAbstractButton *>(button)->click();

    auto *firstName = part<QLineEdit>("EditKontakteVorname");
    QTRY_COMPARE(QApplication::focusWidget(), firstName);
    QCOMPARE(pages()->currentWidget(), part<QWidget>("TabSheetKontakte1"));
    QVERIFY(firstName->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Anna"));
    QVERIFY2(firstName->text().startsWith(QStringLiteral("Anna")), qPrintable(firstName->text()));
}

void TestFocusVisible::focusGivenByCodeShowsItsPage()
{
    pages()->setCurrentWidget(part<QWidget>("TabSheetKontakte1"));
    auto *field = part<QLineEdit>("EditKontakteFeld22");
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // The tab bar follows the page, not the stack alone.
    QCOMPARE(pages()->currentWidget(), part<QWidget>("TabSheetKontakte2"));
    QVERIFY(field->isVisible());

    // A control hidden for itself shows no page.
    auto *neverShown = part<QLineEdit>("EditKontakteFeld41");
    pages()->setCurrentWidget(part<QWidget>("TabSheetKontakte1"));
    FocusedPage::show(neverShown);
    QCOMPARE(pages()->currentWidget(), part<QWidget>("TabSheetKontakte1"));
}

void TestFocusVisible::tabStopsOnlyAtShownNamedControls_data()
{
    QTest::addColumn<MainView>("view");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("notesEnlarged");
    QTest::newRow("contacts, Kontaktinfos") << MainView::Contacts << 0 << false;
    QTest::newRow("contacts, Kontaktinfos, notes enlarged") << MainView::Contacts << 0 << true;
    QTest::newRow("contacts, Weitere Kontaktinfos") << MainView::Contacts << 1 << false;
    QTest::newRow("dates") << MainView::Dates << 0 << false;
}

// Every stop of the main window's Tab chain is a control the user sees, whole, with a name a
// screen reader says. The enlarged notes memo lies over other controls: they are no stops while
// it does, and are again once it shrinks.
void TestFocusVisible::tabStopsOnlyAtShownNamedControls()
{
    QFETCH(MainView, view);
    QFETCH(int, page);
    QFETCH(bool, notesEnlarged);
    TForm1 *form = m_window->form;
    form->showView(view);
    if (view == MainView::Contacts)
        pages()->setCurrentIndex(page);
    auto *notes = part<QTextEdit>("MemoKontakteSonstiges");
    auto *notesButton = part<QAbstractButton>("ButtonKontakteSonstiges");
    if (notesEnlarged)
        notesButton->click();
    const QRect notesArea(notes->mapTo(form, QPoint()), notes->size());

    const QList<QWidget *> chain = tabChain(form);
    QVERIFY(chain.size() > 10);
    for (QWidget *stop : chain) {
        QVERIFY2(stop->isVisible(), qPrintable(describe(stop)));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(describe(stop)));
        if (notesEnlarged && stop != notes && !notes->isAncestorOf(stop)) {
            const QRect at(stop->mapTo(form, QPoint()), stop->size());
            QVERIFY2(!at.intersects(notesArea), qPrintable(describe(stop)));
        }
    }
    if (!notesEnlarged)
        return;
    // What the memo covered is a stop again once it shrinks.
    notesButton->click();
    QVERIFY(tabChain(form).contains(part<QWidget>("DateTimePickerKontakteGeburtstag")));
    QVERIFY(tabChain(form).contains(part<QWidget>("CheckBoxKontakteGeburtstag")));
}

QTEST_MAIN(TestFocusVisible)
#include "tst_focusvisible.moc"
