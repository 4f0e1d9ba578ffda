/*
 * Turns text cells that arrive row by row into one worksheet, keeping only layout totals in its
 * own memory. The constructor opens the workbook, adds the sheet and builds four formats; then
 * come startRow, write for the cells of that row, and close at the end. During write the line
 * feeds of the row and the longest line of each formatted column are gathered, because the height
 * is set when the row ends and the widths only in close. Error codes from writing pass through
 * check, which turns them into PendrelError.
 */
#include "platform/xlsxsheetwriter.h"

#include "platform/errors.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace {

constexpr double kLineHeight = 15.0;
constexpr int kMaxColumnWidth = 255;

} // namespace

struct XlsxSheetWriter::Workbook
{
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *top = nullptr;
    lxw_format *wrapped = nullptr;
    lxw_format *header = nullptr;
    lxw_format *headerWrapped = nullptr;
    QByteArray tempFolder; // the library keeps the pointer

    ~Workbook()
    {
        // Freeing without writing: workbook_close would write the file, which the caller removes.
        if (book)
            lxw_workbook_free(book);
    }
};

XlsxSheetWriter::XlsxSheetWriter(const QString &path, const QString &title, const QString &tempFolder)
    : m_book(std::make_unique<Workbook>()), m_path(path), m_widths(kFormattedColumns, 0)
{
    m_book->tempFolder = tempFolder.toLocal8Bit();
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_book->tempFolder.data();
    m_book->book = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    if (!m_book->book)
        throw PendrelError(QStringLiteral("Die Arbeitsmappe %1 kann nicht angelegt werden.").arg(path));
    lxw_workbook *book = m_book->book;

    const QByteArray name = title.toUtf8();
    // When this or a later step throws, ~XlsxSheetWriter does not run, but m_book is already built
    // and its destructor frees the workbook.
    check(workbook_validate_sheet_name(book, name.constData()), "sheet name");
    m_book->sheet = workbook_add_worksheet(book, name.constData());
    if (!m_book->sheet)
        throw PendrelError(QStringLiteral("Das Tabellenblatt \"%1\" kann nicht angelegt werden.").arg(title));

    const auto makeFormat = [book](bool wrap, bool header) {
        lxw_format *format = workbook_add_format(book);
        if (!format)
            throw PendrelError(QStringLiteral("Kein Speicher für die Zellformate."));
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        if (wrap)
            format_set_text_wrap(format);
        if (header) {
            format_set_bold(format);
            format_set_font_size(format, 11);
            // The blue-green-red 255 of the original is red.
            format_set_font_color(format, LXW_COLOR_RED);
        }
        return format;
    };
    m_book->top = makeFormat(false, false);
    m_book->wrapped = makeFormat(true, false);
    m_book->header = makeFormat(false, true);
    m_book->headerWrapped = makeFormat(true, true);
}

XlsxSheetWriter::~XlsxSheetWriter() = default;

void XlsxSheetWriter::checkSheetName(const QString &title)
{
    // The library checks names only against a workbook; one that is never written will do.
    Workbook probe;
    probe.book = workbook_new("unused.xlsx");
    if (!probe.book)
        throw PendrelError(QStringLiteral("Kein Speicher für die Arbeitsmappe."));
    if (workbook_validate_sheet_name(probe.book, title.toUtf8().constData()) != LXW_NO_ERROR)
        throw PendrelError(QStringLiteral("\"%1\" taugt nicht als Name eines Tabellenblatts.").arg(title));
}

void XlsxSheetWriter::check(int error, const char *what) const
{
    if (error != LXW_NO_ERROR)
        throw PendrelError(QStringLiteral("Fehler beim Schreiben der Arbeitsmappe %1 (%2): %3")
                               .arg(m_path, QLatin1String(what), QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

void XlsxSheetWriter::startRow(int row)
{
    // m_row starts at -1, so row 0 passes. Rows may be skipped, but none can be started twice.
    Q_ASSERT(row > m_row);
    finishRow();
    m_row = row;
    m_rowLineFeeds = 0;
    if (row == 0) {
        // The header format lies on all 52 cells, the blank ones too.
        for (int column = 0; column < kFormattedColumns; ++column)
            check(worksheet_write_blank(m_book->sheet, 0, lxw_col_t(column), m_book->header), "header");
    }
}

// A row with two line feeds shows three lines and gets a height of 15 * 3 = 45; one without line
// feeds keeps the default height. Before the first row there is nothing to finish.
void XlsxSheetWriter::finishRow()
{
    // In constant-memory mode a row is written out when the next one starts: its height first.
    if (m_row >= 0 && m_rowLineFeeds > 0) {
        // No row format: the header's lies on A1:AZ1 alone.
        check(worksheet_set_row(m_book->sheet, lxw_row_t(m_row), kLineHeight * (m_rowLineFeeds + 1), nullptr),
              "row height");
    }
}

void XlsxSheetWriter::write(int column, QStringView value)
{
    Q_ASSERT(m_row >= 0);
    if (value.isEmpty())
        return;
    if (value.size() > kMaxCellLength) {
        value = value.first(kMaxCellLength);
        // The cut may fall between the halves of a surrogate pair. A lone high surrogate has no
        // valid UTF-8 form, so the text then ends at 32766 units.
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    const int lineFeeds = int(value.count(u'\n'));
    m_rowLineFeeds = std::max(m_rowLineFeeds, lineFeeds);
    if (column < kFormattedColumns) {
        // The longest line counts, not the whole value: "ab\nabcde" gives 5. Carriage returns take
        // no width.
        int longest = 0;
        for (const QStringView line : value.tokenize(u'\n'))
            longest = std::max(longest, int(line.size() - line.count(u'\r')));
        // At least 1, because 0 means an empty column to close(); a value of nothing but line
        // feeds would otherwise count as none.
        m_widths[column] = std::max(m_widths[column], std::max(longest, 1));
    }
    lxw_format *format = nullptr;
    // A header cell beyond column AZ gets the plain formats, like the cells of the other rows.
    if (m_row == 0 && column < kFormattedColumns)
        format = lineFeeds ? m_book->headerWrapped : m_book->header;
    else
        format = lineFeeds ? m_book->wrapped : m_book->top;
    const QByteArray utf8 = value.toUtf8();
    check(worksheet_write_string(m_book->sheet, lxw_row_t(m_row), lxw_col_t(column), utf8.constData(), format), "cell");
}

void XlsxSheetWriter::close()
{
    finishRow();
    for (int column = 0; column < kFormattedColumns; ++column) {
        // One more than the longest line: 10 gives 11, and from 254 on the width stays at 255. A
        // column without text gets the library's default width.
        const double width = m_widths[column] > 0 ? std::min(m_widths[column] + 1, kMaxColumnWidth) : LXW_DEF_COL_WIDTH;
        check(worksheet_set_column(m_book->sheet, lxw_col_t(column), lxw_col_t(column), width, m_book->top),
              "column width");
    }
    lxw_workbook *book = m_book->book;
    m_book->book = nullptr; // workbook_close frees it, also when it fails
    check(workbook_close(book), "file");
}
