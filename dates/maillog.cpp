/*
 * Builds one line of the mail log and appends it to the file. The line is made free of breaks
 * field by field, and appending reads the old content, adds the encoded line and writes everything
 * back in one replacement.
 */
#include "dates/maillog.h"

#include "dates/mailtemplate.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <exception>

namespace MailLog {

namespace {

// A pasted line break must not split the log line.
QString singleLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

QString line(const QDateTime &now, const QString &outcome, const QString &to, const QString &subject,
             const QStringList &bodyLines, const QString &reason)
{
    QString text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(": ") + outcome
        + QLatin1Char(' ') + singleLine(to) + QStringLiteral(" - ") + singleLine(subject) + QStringLiteral(" - ")
        + MailTemplate::oneLine(bodyLines);
    // simplified() turns line breaks and runs of spaces into single spaces, so a server reply of
    // several lines stays on this one.
    if (!reason.isEmpty())
        text += QStringLiteral(" - ") + reason.simplified();
    return text;
}

bool append(const QString &path, const QString &line)
{
    // A standard exception from reading, encoding or writing ends here as a warning and false; the
    // caller never sees it thrown.
    try {
        QByteArray data;
        if (Files::exists(path))
            data = Files::readAll(path);
        data += AnsiText::encodeLines({line});
        Files::writeAtomically(path, data);
        return true;
    } catch (const std::exception &error) {
        qWarning("Writing the mail log %s failed: %s", qPrintable(path), error.what());
        return false;
    }
}

} // namespace MailLog
