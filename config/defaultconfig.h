#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The config.ini written when none exists.
namespace DefaultConfig {

// The default file name of a key of section Files ("ContactsFile1" gives "contacts.dtb").
QString defaultFileName(QLatin1String key);

// "120|" for each of the 45 contact columns.
QString contactsColumnWidths();
inline const QString kDatesColumnWidths = QStringLiteral("200|90|80|35|80|35|120|120|120|");

inline const QString kEnglishMarker = QStringLiteral("english.dtb");

// The file's lines. `englishMarkerExists` is asked once each for the language, the mail
// templates and the categories.
QStringList lines(const std::function<bool()> &englishMarkerExists);

// Writes the default file to `path` (private, as every file the program creates: it will hold the
// scrambled mail password),
// with English defaults when "english.dtb" lies in `programDir`. Raises OsError on failure; a
// failed write leaves no file behind.
void write(const QString &path, const QString &programDir);

} // namespace DefaultConfig
