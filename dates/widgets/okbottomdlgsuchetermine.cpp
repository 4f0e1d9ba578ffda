/*
 * Sets up the general search dialog for dates: the constructor passes the date table, its
 * categories, field layout and sheet titles to SearchDialog, along with the callback that selects
 * a row found.
 */
#include "dates/widgets/okbottomdlgsuchetermine.h"

#include "dates/datelist.h"
#include "dates/daterecord.h"

TOKBottomDlgSucheTermine::TOKBottomDlgSucheTermine(ShellHost &host, const ListTable &dates,
                                                   const QListWidget *categories,
                                                   std::function<void(int row)> selectRow, QWidget *parent)
    : SearchDialog(host,
                   {QStringLiteral("OKBottomDlgSucheTermine"), &dates, categories, DateRecord::Categories,
                    DateRecord::FieldCount, Msg::DatesSheetTitle, DateList::sheetRoles(), std::move(selectRow)},
                   parent)
{
}
