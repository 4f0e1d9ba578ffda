#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The mail log "logfile-mail.txt" in the data folder: one line per send, in Windows-1252 with
// CR LF.
namespace MailLog {

inline constexpr char kFileName[] = "logfile-mail.txt";

// "yyyy-MM-dd HH:mm:ss: " + outcome + " " + to + " - " + subject + " - " + the body on one line; a
// failed send's reason follows as " - " + reason, so the log tells why.
QString line(const QDateTime &now, const QString &outcome, const QString &to, const QString &subject,
             const QStringList &bodyLines, const QString &reason = {});

// Appends `line` to the log at `path`, creating it when missing. The file is replaced whole, so a
// failed write leaves the old log. False when it could not be written.
bool append(const QString &path, const QString &line);

} // namespace MailLog
