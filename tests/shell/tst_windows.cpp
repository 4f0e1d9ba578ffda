#include "support/testwindows.h"

#include <QDialog>
#include <QTest>

class TestAppWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdInOrderWithTheirNames();
};

void TestAppWindows::createdInOrderWithTheirNames()
{
    TestWindows created;
    created.create();
    const AppWindows &windows = appWindows();
    QVERIFY(!windows.Form1->isVisible());
    QCOMPARE(windows.Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(windows.Form1->windowTitle(), QStringLiteral("Pendrel " PENDREL_VERSION));
    QStringList dialogs;
    for (QObject *child : windows.Form1->children()) {
        if (qobject_cast<QDialog *>(child))
            dialogs << child->objectName();
    }
    QCOMPARE(dialogs,
             (QStringList{"OKBottomDlgEreignisCheck", "OKBottomDlgEreignisCheckLeer", "FormGeburtstagsMailIntern",
                          "OKBottomDlgInfo", "OKBottomDlgKonfiguration", "OKBottomDlgSucheKontakte",
                          "OKBottomDlgGeburtstagslisteOption", "OKBottomDlgKontakteGeburtstagsMailVorlage",
                          "OKBottomDlgTelefonbuchSuche", "OKBottomDlgAlarmAnzeige", "OKBottomDlgTerminserie",
                          "OKBottomDlgSucheTermine"}));
}

QTEST_MAIN(TestAppWindows)
#include "tst_windows.moc"
