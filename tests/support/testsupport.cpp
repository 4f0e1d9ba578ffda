#include "support/testsupport.h"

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
