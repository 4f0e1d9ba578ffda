#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// Writes one worksheet of text cells into a new .xlsx file, row by row (libxlsxwriter in
// constant-memory mode, so a big list costs no more memory than a small one). Every value is a
// string cell; the first row is the header. The layout the spreadsheet program would make by
// fitting is worked out here: header A1:AZ1 bold, 11 pt, red; every cell aligned top, a cell
// holding a line feed wrapped; text columns as wide as their longest line; a row as high as its
// most lines. Every failure raises PendrelError; the caller removes the file.
class XlsxSheetWriter
{
public:
    // Columns A to AZ: the header format and the column widths cover these.
    static constexpr int kFormattedColumns = 52;
    // The longest text a cell holds; longer values are cut.
    static constexpr int kMaxCellLength = 32767;

    // Creates the workbook at `path` with one sheet named `title`; a name the spreadsheet program
    // would refuse is an error. `tempFolder` takes the library's row buffers.
    XlsxSheetWriter(const QString &path, const QString &title, const QString &tempFolder);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    // Raises PendrelError when the spreadsheet program would refuse `title` as a sheet name.
    static void checkSheetName(const QString &title);

    // Starts row `row` (0 is the header row); rows only go forward.
    void startRow(int row);
    // Writes `value` into `column` of the current row; an empty value writes nothing.
    void write(int column, QStringView value);
    // Sets the last row's height and the column widths, and writes the file.
    void close();

private:
    void finishRow();
    void check(int error, const char *what) const;

    struct Workbook;
    std::unique_ptr<Workbook> m_book;
    QString m_path;
    int m_row = -1;
    int m_rowLineFeeds = 0;
    std::vector<int> m_widths; // longest line of each formatted column, 0 when it holds nothing
};
