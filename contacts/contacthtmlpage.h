#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ListTable;

namespace Files {
class Output;
}

// The web page of the HTML export: a centred table in which every contact takes seven rows of
// four cells, followed by a grey separator row.
namespace ContactHtmlPage {

// Hands the page's lines to `take` a part at a time, in order: the head, each contact's rows, the
// end. `privateLabel` and `businessLabel` head the third and fourth column of every contact; with
// `leaveOutHidden` the rows whose HideInExports is set leave nothing.
void forEachPart(const ListTable &contacts, const QString &privateLabel, const QString &businessLabel,
                 bool leaveOutHidden, const std::function<void(const QStringList &lines)> &take);

// Writes the page to `out` as it is made, in Windows-1252, every line ended by CR LF: a page of
// many thousand contacts is never whole in memory.
void write(Files::Output &out, const ListTable &contacts, const QString &privateLabel, const QString &businessLabel,
           bool leaveOutHidden);

// The text with & < > " as character references, so that no field value becomes markup.
QString escaped(const QString &text);

} // namespace ContactHtmlPage
