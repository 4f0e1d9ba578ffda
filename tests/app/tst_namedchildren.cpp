#include "app/widgets/namedchildren.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// The commands and the contact panel find their controls through it: a wrong pick would wire a
// command to another control than findChild would.
class TestNamedChildren : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsLikeFindChild();
};

void TestNamedChildren::findsLikeFindChild()
{
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *nested = new QPushButton(panel);
    nested->setObjectName(QStringLiteral("ButtonSave"));
    auto *action = new QAction(&window);
    action->setObjectName(QStringLiteral("Save"));
    auto *button = new QPushButton(&window);
    button->setObjectName(QStringLiteral("Save"));
    auto *second = new QPushButton(&window);
    second->setObjectName(QStringLiteral("Save"));
    window.setObjectName(QStringLiteral("Window"));

    const NamedChildren named(window);
    QCOMPARE(named.find<QPushButton>(QStringLiteral("ButtonSave")), nested);
    // One name, several objects: the type asked for decides, then findChildren's order.
    QCOMPARE(named.find<QAction>(QStringLiteral("Save")), action);
    QCOMPARE(named.find<QPushButton>(QStringLiteral("Save")), window.findChild<QPushButton *>(QStringLiteral("Save")));
    QCOMPARE(named.find<QPushButton>(QStringLiteral("Save")), button);
    QCOMPARE(named.find<QObject>(QStringLiteral("Save")),
             window.findChildren<QObject *>(QStringLiteral("Save")).first());
    // Neither the root nor a missing name is found.
    QCOMPARE(named.find<QWidget>(QStringLiteral("Window")), nullptr);
    QCOMPARE(named.find<QWidget>(QStringLiteral("Missing")), nullptr);
}

QTEST_MAIN(TestNamedChildren)
#include "tst_namedchildren.moc"
