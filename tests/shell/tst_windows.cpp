#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "lists/listtable.h"

#include <QDialog>
#include <QTest>

class TestWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdInOrderWithTheirNames();
};

void TestWindows::createdInOrderWithTheirNames()
{
    AppWindows &windows = appWindows();
    windows.createAll();
    QVERIFY(!windows.Form1->isVisible());
    QCOMPARE(windows.Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(windows.Form1->windowTitle(), QStringLiteral("Pendrel 3.1"));
    QStringList dialogs;
    for (QObject *child : windows.Form1->children()) {
        if (qobject_cast<QDialog *>(child))
            dialogs << child->objectName();
    }
    QCOMPARE(dialogs, (QStringList{
        "OKBottomDlgEreignisCheck", "OKBottomDlgEreignisCheckLeer", "FormGeburtstagsMailIntern", "OKBottomDlgInfo",
        "OKBottomDlgKonfiguration", "OKBottomDlgSucheKontakte", "OKBottomDlgGeburtstagslisteOption",
        "OKBottomDlgKontakteGeburtstagsMailVorlage", "OKBottomDlgTelefonbuchSuche", "OKBottomDlgAlarmAnzeige",
        "OKBottomDlgTerminserie", "OKBottomDlgSucheTermine"}));
    windows.destroyAll();
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
