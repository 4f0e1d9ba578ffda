#include "support/testsupport.h"

#include <QApplication>
#include <QDialog>

TestMessageBoxes::TestMessageBoxes() { Services::setMessageBoxes(this); }
TestMessageBoxes::~TestMessageBoxes() { Services::setMessageBoxes(nullptr); }

void TestMessageBoxes::notice(const QString &text) { shown.append({QStringLiteral("notice"), QStringLiteral("Pendrel"), text}); }

bool TestMessageBoxes::question(const QString &title, const QString &text)
{
    shown.append({QStringLiteral("question"), title, text});
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

void TestMessageBoxes::error(const QString &text) { shown.append({QStringLiteral("error"), QStringLiteral("Pendrel"), text}); }

QStringList TestMessageBoxes::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result << s.text;
    return result;
}

TestClock::TestClock(const QDateTime &now) : m_now(now) { Services::setClock(this); }
TestClock::~TestClock() { Services::setClock(nullptr); }

TestShell::TestShell() { Services::setShell(this); }
TestShell::~TestShell() { Services::setShell(nullptr); }
bool TestShell::open(const QString &target)
{
    opened << target;
    return result;
}

TestFileDialogs::TestFileDialogs() { Services::setFileDialogs(this); }
TestFileDialogs::~TestFileDialogs() { Services::setFileDialogs(nullptr); }
QString TestFileDialogs::openFileName(const QString &title, const QString &, const QString &)
{
    titles << title;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
QString TestFileDialogs::saveFileName(const QString &title, const QString &, const QString &)
{
    titles << title;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString testDataPath(const QString &name)
{
    return QStringLiteral(PENDREL_TEST_DATA "/") + name;
}

TestDialogAnswerer::TestDialogAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &TestDialogAnswerer::answerOpenDialogs);
    m_timer.start();
}

void TestDialogAnswerer::answerOpenDialogs()
{
    QList<QDialog *> open;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            open << dialog;
    }
    const QList<QDialog *> before = m_open;
    m_open = open;
    for (QDialog *dialog : open) {
        if (before.contains(dialog))
            continue;
        answered << dialog->objectName();
        if (onShown)
            onShown(dialog);
        else
            dialog->reject();
    }
}
