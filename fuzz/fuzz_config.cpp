// config.ini of the fuzzer's bytes, read as the start reads it (every section, the list widths)
// and as a cancelled settings dialog reads it back; then one key written and read again.
#include "fuzzsupport.h"

#include "app/appstate.h"
#include "config/configreader.h"
#include "config/inifile.h"
#include "contacts/contactcolumns.h"
#include "dates/datecolumns.h"
#include "lists/listtable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzSupport::writeFile(QStringLiteral("config.ini"), QByteArrayView(data, qsizetype(size)));
    IniFile file(path);

    AppState state;
    // Paths inside the fuzz folder, not files: this target writes neither language file nor
    // anything into the data folder.
    state.DataDir = FuzzSupport::pathOf(QStringLiteral("data/"));
    state.GermanLanguageFilePath = FuzzSupport::pathOf(QStringLiteral("language-german.ini"));
    state.EnglishLanguageFilePath = FuzzSupport::pathOf(QStringLiteral("language-english.ini"));
    Settings settings;
    KonfigurationControls controls;
    ListTable contacts;
    ListTable dates;
    // The tables stay without rows; the columns have to stand before readListViews runs, as the
    // widths it reads belong to them.
    contacts.setColumns(ContactColumns::definitions());
    dates.setColumns(DateColumns::definitions());

    ConfigReader reader(file, state, settings, controls);
    reader.readGeneral();
    reader.readFiles();
    reader.readActivation();
    reader.readDelimiter();
    reader.readEventCheck();
    reader.readAlarm();
    reader.readMailConfiguration();
    reader.readAdditional();
    reader.readListViews(contacts, dates);
    // Comes last, so that it works on the state, settings and controls the reads above have
    // filled.
    reader.readBack();

    const QString value = QStringLiteral("written");
    file.setValue(QStringLiteral("General"), QStringLiteral("Language"), value);
    // Written as General/Language and asked for as general/LANGUAGE: section and key must be found
    // whatever their case, also when the fuzzer's bytes hold the same key already.
    FuzzSupport::require(file.value(QStringLiteral("general"), QStringLiteral("LANGUAGE")) == value,
                         "a written key reads back otherwise");
    file.save();
    // A second IniFile on the same path knows just what save() put on disk, so a value kept in
    // memory alone fails here.
    FuzzSupport::require(IniFile(path).value(QStringLiteral("General"), QStringLiteral("Language")) == value,
                         "a saved key reads back otherwise");
    return 0;
}
