#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "support/testwindows.h"

#include <QDialog>
#include <QTest>

namespace {

const QStringList kDialogNames = {"OKBottomDlgEreignisCheck",
                                  "OKBottomDlgEreignisCheckLeer",
                                  "FormGeburtstagsMailIntern",
                                  "OKBottomDlgInfo",
                                  "OKBottomDlgKonfiguration",
                                  "OKBottomDlgSucheKontakte",
                                  "OKBottomDlgGeburtstagslisteOption",
                                  "OKBottomDlgKontakteGeburtstagsMailVorlage",
                                  "OKBottomDlgTelefonbuchSuche",
                                  "OKBottomDlgAlarmAnzeige",
                                  "OKBottomDlgTerminserie",
                                  "OKBottomDlgSucheTermine"};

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

} // namespace

class TestAppWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdInOrderWithTheirNames();
    void dialogsAreCreatedOnFirstUse();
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

QTEST_MAIN(TestAppWindows)
#include "tst_windows.moc"
