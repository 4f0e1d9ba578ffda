/*
 * Builds the text of a new settings file line by line and writes it, and supplies the fallback
 * names and widths used when an existing file lacks them. The file names come from one table,
 * which serves both the written keys and the later look-up of a missing one. A check for a marker
 * file chooses between English and German for the language setting, the mail templates and the
 * categories. The sections and keys written here have to match those ConfigReader asks for, since
 * a key spelt differently would read as missing.
 */
#include "config/defaultconfig.h"

#include "config/featureswitches.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <QFileInfo>

namespace {

// The look-up services behind the four web addresses; their path and query are fixed, the
// user can point them elsewhere in the settings.
const QString kPhonebookHost = QStringLiteral("https://www.dasoertliche.de");
const QString kMapHost = QStringLiteral("https://www.google.com");
const QString kWeatherHost = QStringLiteral("https://www.wetteronline.de");

// Only the middle of the template: bodyTemplates() puts the greeting before it and the closing
// after it.
const QString kGermanTemplate4Middle =
    QStringLiteral("Keine Sorge, du wirst nicht älter, es werden nur mehr Kerzen auf dem Kuchen. "
                   "Alles Gute zum Geburtstag!");
const QString kGermanTemplate5Middle = QStringLiteral("Ein Jahr ist rum, die Zeit vergeht im Nu,|"
                                                      "drum feiern wir heut kräftig, und das Geburtstagskind bist du!");

// One comment per entry of kFileDefaults, in the same order; a key added there needs its line
// here. The lines come out as a block ahead of the keys, not each beside its own.
QStringList fileComments()
{
    return {
        QStringLiteral(";ContactsFile1: Database file for contacts"),
        QStringLiteral(";ContactsFile2: Backup database file 1 for contacts"),
        QStringLiteral(";ContactsFile3: Backup database file 2 for contacts"),
        QStringLiteral(";ContactsFile4: Backup database file 3 for contacts"),
        QStringLiteral(";DatesFile1: Database file for dates"),
        QStringLiteral(";DatesFile2: Backup database file 1 for dates"),
        QStringLiteral(";DatesFile3: Backup database file 2 for dates"),
        QStringLiteral(";DatesFile4: Backup database file 3 for dates"),
        QStringLiteral(";ExportContactsFile1: Export-textfile for a single contact (txt)"),
        QStringLiteral(";ExportContactsFile2: Export-textfile for all contacts (txt)"),
        QStringLiteral(";ExportContactsFile3: Export-webfile for all contacts (htm)"),
        QStringLiteral(";ExportContactsFile4: Export-birthdaylist-textfile for all contacts (txt)"),
        QStringLiteral(";ExportContactsFile5: Export-mailprogram-csv-textfile for all contacts (csv)"),
        QStringLiteral(";ExportContactsFile6: Export-anniversarylist-textfile for all contacts (txt)"),
        QStringLiteral(";ExportDatesFile1: Export-textfile for a single date (txt)"),
        QStringLiteral(";ExportDatesFile2: Export-textfile for all dates (txt)"),
    };
}

// The keys of section Files with their default names, in file order.
constexpr std::pair<const char *, const char *> kFileDefaults[] = {
    {"ContactsFile1", "contacts.dtb"},
    {"ContactsFile2", "contacts1.bak"},
    {"ContactsFile3", "contacts2.bak"},
    {"ContactsFile4", "contacts3.bak"},
    {"DatesFile1", "dates.dtb"},
    {"DatesFile2", "dates1.bak"},
    {"DatesFile3", "dates2.bak"},
    {"DatesFile4", "dates3.bak"},
    {"ExportContactsFile1", "export-contact.txt"},
    {"ExportContactsFile2", "export-contacts.txt"},
    {"ExportContactsFile3", "export-contacts.htm"},
    {"ExportContactsFile4", "birthdays.txt"},
    {"ExportContactsFile5", "export-contacts.csv"},
    {"ExportContactsFile6", "anniversary.txt"},
    {"ExportDatesFile1", "export-date.txt"},
    {"ExportDatesFile2", "export-dates.txt"},
};

// The names carry no folder, so they are resolved against the data folder when the file is read.
// An entry becomes a line such as "ContactsFile1=contacts.dtb".
QStringList fileKeys()
{
    QStringList lines;
    for (const auto &[key, name] : kFileDefaults)
        lines << QLatin1String(key) + QLatin1Char('=') + QLatin1String(name);
    return lines;
}

// Returns complete "key=value" lines, so lines() can append them like any others. Both languages
// give all five keys, the number readMailControls() reads; in English only the first has a text.
QStringList bodyTemplates(bool english)
{
    if (english) {
        return {
            QStringLiteral("Body-Template_1=Hello [Firstname],||HAPPY BIRTHDAY to you!||Best regards|X, Y and Z"),
            QStringLiteral("Body-Template_2="),
            QStringLiteral("Body-Template_3="),
            QStringLiteral("Body-Template_4="),
            QStringLiteral("Body-Template_5="),
        };
    }
    // The bracketed names and the bars are written as they stand; nothing is replaced here. Each
    // template has to stay a single line of the file, which is why its parts are joined without
    // line ends.
    return {
        QStringLiteral("Body-Template_1=Hallo [Firstname],||ALLES GUTE zu Deinem [Age]. Geburtstag!||Viele liebe "
                       "Grüße|X, Y und Z"),
        QStringLiteral("Body-Template_2=Hi [Firstname],||ALLES GUTE zu deinem Geburtstag.||Ich hoffe Dir geht es "
                       "gut.||Viele Grüße|X, Y und Z"),
        QStringLiteral("Body-Template_3=Hi [Firstname],||man wird nicht älter sondern besser!||ALLES GUTE zu deinem "
                       "Geburtstag.||Viele Grüße|X, Y und Z"),
        QStringLiteral("Body-Template_4=Hi [Firstname],||") + kGermanTemplate4Middle
            + QStringLiteral("||Viele Grüße|X, Y und Z"),
        QStringLiteral("Body-Template_5=Hallo [Firstname],||") + kGermanTemplate5Middle
            + QStringLiteral("||ALLES GUTE zu deinem Geburtstag.||Viele Grüße|X, Y und Z"),
    };
}

} // namespace

namespace DefaultConfig {

// Gives a missing data file key the same name a new file would hold: "DatesFile2" yields
// "dates1.bak". The comparison is exact, letter case included.
QString defaultFileName(QLatin1String key)
{
    for (const auto &[fileKey, name] : kFileDefaults) {
        if (key == QLatin1String(fileKey))
            return QLatin1String(name);
    }
    // Reached only with a key that is not in the table, which is a mistake in the calling code.
    // Where assertions are compiled out, the caller gets an empty name.
    Q_ASSERT_X(false, "DefaultConfig::defaultFileName", "a key of section Files");
    return QString();
}

QString contactsColumnWidths()
{
    // Gives 45 fields of "120", each closed by its own bar; applyColumnWidths() ignores a field
    // without one, so the last bar matters. The count equals the highest column number
    // hiddenSearchColumns() accepts.
    return QStringLiteral("120|").repeated(45);
}

// Touches no file itself; the only outside information is the answer of the function passed in.
// That function is called three times, and the answers must agree, or the file would mix English
// and German texts. It must not be empty, since calling an empty std::function throws.
QStringList lines(const std::function<bool()> &englishMarkerExists)
{
    QStringList l;
    l << QStringLiteral("[General]") << QStringLiteral("Name=") << QStringLiteral("StartTabsheetContacts=1")
      << (englishMarkerExists() ? QStringLiteral("Language=English") : QStringLiteral("Language=German"));
    l << QString();

    // The two helpers return lists, and each of their strings becomes a line of its own.
    l << QStringLiteral("[Files]") << fileComments() << fileKeys();
    l << QString();

    l << QStringLiteral("[Activation]") << QStringLiteral(";0=deactivated");
    // The same key list drives readActivation(), so a new feature gets its line here and is read
    // without further changes.
    for (const QString &key : FeatureSwitches::keys())
        l << key + QStringLiteral("=1");
    l << QString();

    // The bar is also what delimiterChar() returns for an empty setting, so removing these values
    // changes nothing.
    l << QStringLiteral("[Delimiter]") << QStringLiteral("DelimiterContactsFile=|")
      << QStringLiteral("DelimiterDatesFile=|");
    l << QString();

    // The limits and the option equal the fallbacks in readEventCheck(), but the switches do not:
    // a missing one reads as off, so the check is on only because these lines say "1".
    l << QStringLiteral("[Event-Check]") << QStringLiteral("AutostartCheck=1")
      << QStringLiteral("AutostartCheckOption=1") << QStringLiteral("ContactsActivated=1")
      << QStringLiteral("LimitContactsDaysBefore=10") << QStringLiteral("LimitContactsDaysAfter=4")
      << QStringLiteral("DatesActivated=1") << QStringLiteral("LimitDatesDaysBefore=10")
      << QStringLiteral("LimitDatesDaysAfter=4");
    l << QString();

    // The minutes are written in the three-digit form minutesDisplay() produces; toInt() reads
    // "010" as 10, not as an octal number.
    l << QStringLiteral("[Alarm]") << QStringLiteral("AutostartAlarm=1") << QStringLiteral("ContactsAlarmActivated=1")
      << QStringLiteral("DatesAlarmActivated=1") << QStringLiteral("AlarmAudioSignal=1")
      << QStringLiteral("AlarmAudioSignalRepeat=0") << QStringLiteral("ShowAlsoOldAlarmsOfTheDayAtProgramstart=0")
      << QStringLiteral("AlarmMinutesBefore=010");
    l << QString();

    l << QStringLiteral("[Mail-Configuration]") << QStringLiteral("Name_From=") << QStringLiteral("Mail-Address_From=")
      << QStringLiteral("Mail-Addresses_ReplyTo=") << QStringLiteral("SMTP-Hostname=") << QStringLiteral("SMTP-Port=25")
      << QStringLiteral("UserID=") << QStringLiteral("Password=") << QStringLiteral("Mail-Addresses_CC=")
      << QStringLiteral("Mail-Addresses_BCC=") << QStringLiteral("Subject=Happy Birthday")
      << bodyTemplates(englishMarkerExists()) << QStringLiteral("External-Standard-Mail-Program=1");
    l << QString();

    // Colours with a name are written by name, the others in blue-green-red order: $0040FF00 is
    // blue 0x40, green 0xFF and red 0. The bracketed names in the addresses are written literally.
    l << QStringLiteral("[Additional]") << QStringLiteral("Contacts-SearchOnTyping=0")
      << QStringLiteral("Contacts-RemovedColumnsInSearchresult=") << QStringLiteral("Debug=0")
      << QStringLiteral("Contacts-URLPhonebookStandardSearch=") + kPhonebookHost
            + QStringLiteral("/?form_name=search_nat&kw=[Name]&ci=[City]")
      << QStringLiteral("Contacts-URLPhonebookReverseSearch=") + kPhonebookHost
            + QStringLiteral("/?form_name=search_inv&ph=[Tel]")
      << QStringLiteral("Contacts-URLMap=") + kMapHost + QStringLiteral("/maps?q=[City] [Street]")
      << QStringLiteral("Contacts-URLWeather=") + kWeatherHost
            + QStringLiteral("/cgi-bin/regframe?3&PRG=citybild&LANG=de&PLZ=[PostalCode]&PLZN=[City]")
      << QStringLiteral("ColorContactsLeft=clYellow") << QStringLiteral("ColorContactsRight=$000080FF")
      << QStringLiteral("ColorDatesLeft=clYellow") << QStringLiteral("ColorDatesRight=$0040FF00");
    // categoryItems() splits these texts at the bars, so "Date|Task" gives two entries. Unlike the
    // column widths, the last entry needs no closing bar.
    if (englishMarkerExists()) {
        l << QStringLiteral("ContactCategories=Private|Business|Kinship") << QStringLiteral("DateCategories=Date|Task");
    } else {
        l << QStringLiteral("ContactCategories=Privat|Geschäftlich|Verwandtschaft")
          << QStringLiteral("DateCategories=Termin|Aufgabe");
    }
    l << QString();

    // The sort keys repeat the fallbacks of readSortKeys(): fields 1, 2 and 3, all ascending.
    // Being the last section, it is not followed by an empty line.
    l << QStringLiteral("[ListViews]") << QStringLiteral(";Delimiter is always | (also set a | after the last field)")
      << QStringLiteral("ListViewColumnWidthContacts=") + contactsColumnWidths()
      << QStringLiteral("ListViewColumnWidthDates=") + kDatesColumnWidths << QStringLiteral("ListViewSortDates1Field=1")
      << QStringLiteral("ListViewSortDates1Ascending=1") << QStringLiteral("ListViewSortDates2Field=2")
      << QStringLiteral("ListViewSortDates2Ascending=1") << QStringLiteral("ListViewSortDates3Field=3")
      << QStringLiteral("ListViewSortDates3Ascending=1");
    return l;
}

void write(const QString &path, const QString &programDir)
{
    // The marker is looked for in the program folder, whatever folder the settings file goes to.
    // The two texts are joined without a separator, so the slash has to be part of one of them.
    const QString marker = programDir + kEnglishMarker;
    // The lambda refers to the local marker path, which is sound because lines() calls it only
    // while it runs and does not keep it.
    const QStringList text = lines([&] { return QFileInfo::exists(marker); });
    // The whole text is built and encoded before the file is touched.
    Files::writeAtomically(path, AnsiText::encodeLines(text));
}

} // namespace DefaultConfig
