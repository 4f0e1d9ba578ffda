#include "contacts/contactexchange.h"

#include "contacts/contactlist.h"

#include "app/appstate.h"
#include "app/fieldtext.h"
#include "app/spreadsheetexport.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactrecord.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/textentry.h"

#include <QStringConverter>

#include <algorithm>
#include <new>
#include <optional>

namespace {

using Field = ContactRecord::Field;

// The phone-manager program's 18 columns, in the order of its header [143].
// clang-format off
constexpr Field kPhoneManagerFields[] = {
    Field::LastnameOrCompany, Field::Firstname, Field::Street, Field::PostalCode, Field::City,
    Field::PhonePrivate, Field::MobilePrivate, Field::FaxPrivate, Field::EMailPrivate,
    Field::PhoneBusiness, Field::MobileBusiness, Field::EMailBusiness, Field::Birthday, Field::Notes,
    Field::Categories, Field::WebsitePrivate, Field::State, Field::Country,
};
// clang-format on

class CsvLine
{
public:
    explicit CsvLine(QByteArray &bytes) : m_bytes(bytes) { }
    ~CsvLine() { m_bytes += "\r\n"; }
    CsvLine(const CsvLine &) = delete;
    CsvLine &operator=(const CsvLine &) = delete;

    // `quote`: always enclose; otherwise only a value holding ";" or a double quote.
    void add(QStringView value, bool quote)
    {
        if (m_fields++ > 0)
            m_bytes += ';';
        const bool hasQuote = value.contains(u'"');
        if (!quote && !hasQuote && !value.contains(u';')) {
            AnsiText::appendEncoded(m_bytes, value);
            return;
        }
        m_bytes += '"';
        if (hasQuote)
            AnsiText::appendEncoded(m_bytes, value.toString().replace(u'"', QStringLiteral("\"\"")));
        else
            AnsiText::appendEncoded(m_bytes, value);
        m_bytes += '"';
    }

private:
    QByteArray &m_bytes;
    int m_fields = 0;
};

struct CsvTexts
{
    QString start;
    QString done;
    QString failed;
};

CsvTexts csvTexts(ContactExchange::CsvForm form, const QString &path)
{
    if (form == ContactExchange::CsvForm::Mail)
        return {QStringLiteral("Mail-Datensätze werden nach %1 gespeichert!").arg(path),
                QStringLiteral("Mail-Datensätze erfolgreich nach %1 gespeichert!").arg(path),
                QStringLiteral("Abbruch beim Export der Mail-Datensätze!")};
    return {QStringLiteral("Datensätze werden nach %1 gespeichert!").arg(path),
            QStringLiteral("Datensätze erfolgreich nach %1 gespeichert!").arg(path),
            QStringLiteral("Abbruch beim Export der Datensätze!")};
}

} // namespace

namespace ContactExchange {

bool hiddenInExports(const ListRow &row)
{
    return FieldText::isFlagSet(row.field(Field::HideInExports));
}

bool askExportFilter(const MessageTable &messages)
{
    return Services::messageBoxes().question(messages[Msg::Confirmation], messages[Msg::ExportFilterQuestion]);
}

QByteArray csvBytes(CsvForm form, const ListTable &contacts, const MessageTable &messages, bool filterOn)
{
    QByteArray bytes;
    switch (form) {
    case CsvForm::Mail: AnsiText::appendEncoded(bytes, messages[Msg::MailCsvHeader]); break;
    case CsvForm::PhoneManager: AnsiText::appendEncoded(bytes, messages[Msg::PhoneManagerCsvHeader]); break;
    case CsvForm::AllColumns: {
        CsvLine header(bytes);
        for (const ListColumn &column : contacts.columns())
            header.add(column.caption, true);
        break;
    }
    }
    if (form != CsvForm::AllColumns)
        bytes += "\r\n";

    const QString business = QLatin1Char(' ') + messages[Msg::BusinessMailSuffix];
    for (int r = 0; r < contacts.rowCount(); ++r) {
        const ListRow &row = contacts.row(r);
        if (filterOn && hiddenInExports(row))
            continue;
        switch (form) {
        case CsvForm::Mail:
            if (!row.view(Field::EMailPrivate).isEmpty()) {
                CsvLine line(bytes);
                line.add(row.view(Field::Firstname), false);
                line.add(row.view(Field::LastnameOrCompany), false);
                line.add(row.view(Field::EMailPrivate), false);
            }
            if (!row.view(Field::EMailBusiness).isEmpty()) {
                CsvLine line(bytes);
                line.add(row.field(Field::Firstname) + business, false);
                line.add(row.view(Field::LastnameOrCompany), false);
                line.add(row.view(Field::EMailBusiness), false);
            }
            break;
        case CsvForm::PhoneManager: {
            CsvLine line(bytes);
            for (const Field field : kPhoneManagerFields) {
                if (field == Field::Categories)
                    line.add(SpreadsheetExport::categoryForm(row.view(field)), true);
                else
                    line.add(row.view(field), true);
            }
            break;
        }
        case CsvForm::AllColumns: {
            CsvLine line(bytes);
            for (int f = 0; f < row.fieldCount(); ++f)
                line.add(row.view(f), true);
            break;
        }
        }
    }
    return bytes;
}

bool exportCsv(CsvForm form, const ListTable &contacts, const QString &path, const MessageTable &messages,
               const CommandFeedback &feedback)
{
    const CsvTexts texts = csvTexts(form, path);
    feedback.showStatus(texts.start);
    try {
        const bool filterOn = askExportFilter(messages);
        Files::writeAtomically(path, csvBytes(form, contacts, messages, filterOn));
    } catch (const std::exception &error) {
        qWarning("CSV export to %s failed: %s", qPrintable(path), error.what());
        feedback.showStatus(texts.failed);
        return false;
    }
    feedback.showStatus(texts.done);
    return true;
}

QString ExportContactsToExcel(const ListTable &contacts, const MessageTable &messages, const CommandFeedback &feedback)
{
    const bool filterOn = askExportFilter(messages);
    SpreadsheetExport::RowFilter skip;
    if (filterOn)
        skip = hiddenInExports;
    return SpreadsheetExport::ExportListToExcel(contacts, messages[Msg::ContactsSheetTitle], ContactList::sheetRoles(),
                                                feedback, messages, skip);
}

// ---- CSV import

namespace {

constexpr QChar kEndOfFile = QChar(26);

// A NUL is no character of a text: a file holding one is a picture, a program or the like.
[[noreturn]] void refuseAsNotText()
{
    throw PendrelError(QStringLiteral("the file is not text: it holds a NUL"));
}

// The encoding that a UTF-16 byte-order mark at the file's start names, as spreadsheet programs
// save "Unicode" text.
std::optional<QStringConverter::Encoding> utf16Encoding(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// The text of a file whose every character is one byte or more: UTF-8 or Windows-1252.
QString byteText(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        refuseAsNotText();
    if (const qsizetype eof = bytes.indexOf(char(kEndOfFile.unicode())); eof >= 0)
        bytes = bytes.first(eof);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return AnsiText::decode(bytes);
}

// The text of a UTF-16 file, where a NUL byte or byte 26 is half a letter: only the characters end
// or refuse it.
QString utf16Text(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QString text = QStringDecoder(encoding).decode(bytes);
    if (text.contains(QChar(0)))
        refuseAsNotText();
    if (const qsizetype eof = text.indexOf(kEndOfFile); eof >= 0)
        text.truncate(eof);
    return text;
}

// The records of an import text as spreadsheet programs read them: a record ends at CR LF, LF or a
// lone CR, except inside a field enclosed in double quotes. The enclosure closes at a single quote
// that the delimiter, a line end or the end follows, the quotes inside doubled; without such a
// close the opening quote is a character and the line ends where it would.
class ImportRecords
{
public:
    explicit ImportRecords(QStringView text) : m_text(text) { }

    template<class F> void forEach(F &&f)
    {
        qsizetype start = 0;
        bool fieldStart = true;
        for (qsizetype i = 0; i < m_text.size();) {
            const QChar c = m_text[i];
            if (c == u'\r' || c == u'\n') {
                f(m_text.sliced(start, i - start));
                i += c == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n' ? 2 : 1;
                start = i;
                fieldStart = true;
            } else if (fieldStart && c == kQuote) {
                const qsizetype close = closingQuote(i);
                i = close >= 0 ? close + 1 : i + 1;
                fieldStart = false;
            } else {
                fieldStart = c == kDelimiter;
                ++i;
            }
        }
        if (start < m_text.size())
            f(m_text.sliced(start));
    }

private:
    static constexpr QChar kQuote = u'"';
    static constexpr QChar kDelimiter = u';';

    // The quote that closes the enclosure opened at `open`; -1 where none does.
    qsizetype closingQuote(qsizetype open)
    {
        // The quotes right after the opening one pair off; the odd one out of a run is the first
        // single quote.
        qsizetype runEnd = open + 1;
        while (runEnd < m_text.size() && m_text[runEnd] == kQuote)
            ++runEnd;
        const qsizetype single = (runEnd - open) % 2 == 0 ? runEnd - 1 : lastOfFirstOddRun(runEnd);
        if (single < 0)
            return -1;
        const qsizetype after = single + 1;
        const bool closes =
            after == m_text.size() || m_text[after] == kDelimiter || m_text[after] == u'\r' || m_text[after] == u'\n';
        return closes ? single : -1;
    }

    // The last quote of the first run of an odd number of quotes at or after `from`, where no
    // quote stands; -1 where none. `from` rises from enclosure to enclosure, so the last answer
    // stands while it is not before it: a file of many opening quotes without a close is searched
    // once, not once per quote.
    qsizetype lastOfFirstOddRun(qsizetype from)
    {
        if (m_searched && (m_oddRunLast < 0 || m_oddRunLast >= from))
            return m_oddRunLast;
        m_searched = true;
        m_oddRunLast = -1;
        for (qsizetype q = m_text.indexOf(kQuote, from); q >= 0;) {
            qsizetype end = q;
            while (end < m_text.size() && m_text[end] == kQuote)
                ++end;
            if ((end - q) % 2 == 1) {
                m_oddRunLast = end - 1;
                break;
            }
            q = m_text.indexOf(kQuote, end);
        }
        return m_oddRunLast;
    }

    QStringView m_text;
    bool m_searched = false;
    qsizetype m_oddRunLast = -1;
};

} // namespace

QString importText(QByteArrayView bytes)
{
    const std::optional<QStringConverter::Encoding> utf16 = utf16Encoding(bytes);
    const QString text = utf16 ? utf16Text(bytes, *utf16) : byteText(bytes);
    // Other systems write an accented letter as its letter and a combining mark: composed, it is
    // the letter the contacts file holds.
    return text.normalized(QString::NormalizationForm_C);
}

std::vector<ListRow> importRows(QByteArrayView bytes)
{
    const QString text = importText(bytes);
    std::vector<ListRow> rows;
    ImportRecords(text).forEach([&](QStringView record) {
        if (record.isEmpty())
            return;
        ListRow row = ListRow::fromFields(DelimitedListFile::splitLineUnquoting(record, u';'));
        // First name, last name and address: a shorter line reads as empty for the rest.
        if (row.fieldCount() < 3)
            row.resize(3);
        rows.push_back(std::move(row));
    });
    return rows;
}

namespace {

// The fields of an import line that the import takes.
enum ImportField { FirstName, LastName, Address, ImportedFields };

// A control character, which the contacts file holds but no field shows; a tab stays.
bool isLeftOutControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t';
}

QString withoutControls(QString value)
{
    value.removeIf(isLeftOutControl);
    return value;
}

// A value as a notice shows it: each control character left out as the replacement character
// (�), so that a line break or a bell neither breaks nor blanks the notice's line.
QString shownAsRead(QStringView value)
{
    QString shown = value.toString();
    std::replace_if(shown.begin(), shown.end(), isLeftOutControl, QChar(QChar::ReplacementCharacter));
    return shown;
}

// An import row as a notice names it: first name, last name and <address>, the empty ones left out.
QString importedRecord(const ListRow &row)
{
    QStringList parts;
    for (const int f : {FirstName, LastName}) {
        if (!row.view(f).isEmpty())
            parts << shownAsRead(row.view(f));
    }
    if (!row.view(Address).isEmpty())
        parts << QLatin1Char('<') + shownAsRead(row.view(Address)) + QLatin1Char('>');
    return parts.join(QLatin1Char(' '));
}

} // namespace

QStringList makeStorable(std::vector<ListRow> &rows)
{
    QStringList changed;
    for (size_t r = 1; r < rows.size(); ++r) {
        ListRow &row = rows[r];
        constexpr auto lineBreaks = TextEntry::LineBreaks::OneBlank;
        bool storable = true;
        for (int f = 0; f < ImportedFields; ++f) {
            const QStringView value = row.view(f);
            storable = storable && TextEntry::changes(value, lineBreaks).isEmpty()
                && std::none_of(value.begin(), value.end(), isLeftOutControl);
        }
        if (storable)
            continue;
        const QString asRead = importedRecord(row);
        for (int f = 0; f < ImportedFields; ++f)
            row.setField(f, withoutControls(TextEntry::storable(row.view(f), lineBreaks)));
        changed << asRead + QStringLiteral(" → ") + importedRecord(row);
    }
    return changed;
}

namespace {

// The records a notice lists, one a line: as many as a message box shows on a screen, then how
// many more there are.
QString shownRecords(const QStringList &records)
{
    constexpr qsizetype kShown = 20;
    if (records.size() <= kShown)
        return records.join(u'\n');
    return QStringList(records.mid(0, kShown)).join(u'\n') + QStringLiteral("\n… (+%1)").arg(records.size() - kShown);
}

int g_failedContactRow = -1;

// The contact of data row `row` of an import: an empty record with the row's first name, address
// and, as its caption, last name.
ListRow importedContact(const ListRow &source, int row)
{
    if (row == g_failedContactRow)
        throw std::bad_alloc();
    ListRow contact;
    contact.resize(ContactRecord::FieldCount);
    contact.setField(Field::Firstname, source.view(FirstName));
    contact.setField(Field::EMailPrivate, source.view(Address));
    contact.setField(Field::LastnameOrCompany, source.view(LastName));
    return contact;
}

// A contact per data row of `lines`, as if inserted one after another: the texts of each
// insertion, each contact selected in turn, a failed one reported and passed over. The list
// takes them in one go, though, and only the last is selected: one sort, one placing of the view
// and one fill of the panel instead of one per row.
void insertContacts(ListTable &contacts, const ListTable &lines, AppState &state, const MessageTable &messages,
                    const CommandFeedback &feedback)
{
    std::vector<ListRow> made;
    made.reserve(size_t(std::max(0, lines.rowCount() - 1)));
    std::vector<bool> inserted(size_t(lines.rowCount()), false);
    for (int r = 1; r < lines.rowCount(); ++r) {
        try {
            made.push_back(importedContact(lines.row(r), r));
            inserted[size_t(r)] = true;
        } catch (const std::exception &error) {
            qWarning("Import of line %d failed: %s", r + 1, error.what());
        }
    }
    int countAfter = contacts.rowCount();
    int lastIndex = -1;
    try {
        lastIndex = contacts.addRows(std::move(made));
    } catch (const std::exception &error) {
        qWarning("Import of the contacts failed: %s", error.what());
        std::fill(inserted.begin(), inserted.end(), false);
    }

    const auto lastInserted = std::find(inserted.rbegin(), inserted.rend(), true);
    const int selectedWith = int(inserted.rend() - lastInserted) - 1;
    const QString count = messages[Msg::Count];
    for (int r = 1; r < lines.rowCount(); ++r) {
        feedback.showStatus(QStringLiteral("Neuer Datensatz wird eingefügt!"));
        feedback.showCount(count);
        if (!inserted[size_t(r)]) {
            feedback.showCount(count + QLatin1Char(' ') + QString::number(countAfter));
            feedback.showStatus(QStringLiteral("Abbruch beim Einfügen eines neuen Datensatzes!"));
            continue;
        }
        ++countAfter;
        if (r == selectedWith)
            contacts.setSelectedIndex(lastIndex);
        feedback.showCount(count + QLatin1Char(' ') + QString::number(countAfter));
        state.ContactsModified = true;
        feedback.showStatus(QStringLiteral("Neuer Datensatz erfolgreich eingefügt!"));
    }
}

} // namespace

ImportResult importCsv(ListTable &contacts, ListTable &importTable, AppState &state, const MessageTable &messages,
                       const ProgramTexts &texts, const CommandFeedback &feedback, const ImportSteps &steps)
{
    const QString lineBreak = QStringLiteral("\n\r");
    const QString question = messages[Msg::ImportIntro] + lineBreak + messages[Msg::ImportFormat] + lineBreak
        + messages[Msg::ImportHeaderHint] + lineBreak + lineBreak + messages[Msg::ImportMoreHint] + lineBreak
        + lineBreak + messages[Msg::ImportQuestion];
    if (!Services::messageBoxes().question(messages[Msg::Confirmation], question))
        return ImportResult::Declined;
    const QString path = steps.chooseFile ? steps.chooseFile() : QString();
    if (path.isEmpty())
        return ImportResult::Cancelled;
    feedback.showStatus(QStringLiteral("Import wird gestartet."));

    const auto failed = [&](Msg message, ImportResult result) {
        Services::messageBoxes().notice(messages[message]);
        feedback.showStatus(QStringLiteral("Abbruch beim Import!"));
        return result;
    };
    if (!Files::exists(path))
        return failed(Msg::ImportFileMissing, ImportResult::FileMissing);
    Services::processEvents();
    importTable.clear();
    Services::processEvents();
    QStringList changed;
    try {
        std::vector<ListRow> rows = importRows(Files::readAll(path));
        changed = makeStorable(rows);
        importTable.setRows(std::move(rows));
    } catch (const std::exception &error) {
        qWarning("Import of %s failed: %s", qPrintable(path), error.what());
        return failed(Msg::ImportReadFailed, ImportResult::ReadFailed);
    }
    insertContacts(contacts, importTable, state, messages, feedback);
    if (importTable.rowCount() > 1 && steps.contactsInserted)
        steps.contactsInserted();
    Services::processEvents();
    feedback.showStatus(QStringLiteral("Import wurde durchgeführt."));
    Services::messageBoxes().notice(messages[Msg::ImportDone]);
    if (!changed.isEmpty())
        Services::messageBoxes().notice(texts[ProgramText::ImportCharactersLeftOut].arg(shownRecords(changed)));
    return ImportResult::Imported;
}

namespace Testing {

void failContactOfRow(int row)
{
    g_failedContactRow = row;
}

} // namespace Testing

} // namespace ContactExchange
