#include "app/spreadsheetexport.h"

#include "config/messagetable.h"
#include "lists/listtable.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/xlsxsheetwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Claims a new file name of its own in `folder`: "<title>-<stamp>.xlsx", then "-2", "-3"... The
// library writes into the file it finds there, which keeps the file private.
QString claimWorkbookPath(const QString &folder, const QString &title)
{
    const QString stem = QStringLiteral("%1/%2-%3")
                             .arg(folder, title, Services::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    for (int n = 1;; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".xlsx") : QStringLiteral("%1-%2.xlsx").arg(stem).arg(n);
        if (Files::createNew(path))
            return path;
    }
}

} // namespace

namespace SpreadsheetExport {

QString multiLineForm(QStringView stored)
{
    QString value;
    qsizetype start = 0;
    for (qsizetype tilde; (tilde = stored.indexOf(u'~', start)) >= 0; start = tilde + 1) {
        value += stored.sliced(start, tilde - start);
        value += QStringLiteral("\r\n");
    }
    if (start < stored.size()) {
        value += stored.sliced(start);
        value += QStringLiteral("\r\n");
    }
    // The final LF goes, the CR before it stays.
    value.chop(1);
    return value;
}

QString categoryForm(QStringView stored)
{
    QString value = stored.toString();
    value.replace(QStringLiteral("~~"), QStringLiteral(", "));
    value.remove(u'~');
    return value;
}

QString workbookFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid()) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pendrel-XXXXXX"));
        if (!folder->isValid()) {
            const QString reason = folder->errorString();
            folder.reset();
            throw PendrelError(QStringLiteral("Kein Ordner für die Arbeitsmappe: %1").arg(reason));
        }
        // The user opens the workbooks after the program has ended.
        folder->setAutoRemove(false);
        QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder->path();
}

QString ExportListToExcel(const ListTable &list, const QString &title, const SheetRoles &roles,
                          const CommandFeedback &feedback, const MessageTable &messages, const RowFilter &skip)
{
    feedback.showStatus(QStringLiteral("Excel wird gestartet...."));
    // The title names the file too.
    XlsxSheetWriter::checkSheetName(title);
    const QString folder = workbookFolder();
    const QString path = claimWorkbookPath(folder, title);
    try {
        XlsxSheetWriter sheet(path, title, folder);
        feedback.showStatus(QStringLiteral("Datentransfer -> Excel...."));
        sheet.startRow(0);
        for (int i = 0; i < list.columnCount(); ++i)
            sheet.write(i, list.column(i).caption);
        for (int r = 0; r < list.rowCount(); ++r) {
            const ListRow &row = list.row(r);
            if (skip && skip(row))
                continue;
            sheet.startRow(r + 1);
            sheet.write(0, row.view(0));
            // Up to the row's own sub-items, whatever the number of columns.
            for (int i = 0; i + 1 < row.fieldCount(); ++i) {
                const QStringView value = row.view(i + 1);
                if (i == roles.multiLine)
                    sheet.write(i + 1, multiLineForm(value));
                else if (i == roles.categories)
                    sheet.write(i + 1, categoryForm(value));
                else
                    sheet.write(i + 1, value);
            }
        }
        sheet.close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    // A workbook nothing opens is still written: the notice tells where it lies.
    if (!Services::shell().open(path))
        Services::messageBoxes().notice(messages[Msg::FileShowFailed] + QStringLiteral("\n\r") + path);
    feedback.showStatus(QStringLiteral("Datentransfer nach Excel beendet!"));
    return path;
}

} // namespace SpreadsheetExport
