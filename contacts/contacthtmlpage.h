#pragma once

#include <QString>
#include <QStringList>

class ListTable;

// The web page of the HTML export: a centred table in which every contact takes seven rows of
// four cells, followed by a grey separator row.
namespace ContactHtmlPage {

// The page's lines. `privateLabel` and `businessLabel` head the third and fourth column of every
// contact; with `leaveOutHidden` the rows whose HideInExports is set leave nothing.
QStringList lines(const ListTable &contacts, const QString &privateLabel, const QString &businessLabel,
                  bool leaveOutHidden);

// The text with & < > " as character references, so that no field value becomes markup.
QString escaped(const QString &text);

} // namespace ContactHtmlPage
