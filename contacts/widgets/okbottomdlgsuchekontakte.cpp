/*
 * Sets up the general search dialog for contacts by passing it the list, the category widget, the
 * field layout, the sheet title and roles, and the callback that selects a row; the searching
 * itself is the base class's.
 */
#include "contacts/widgets/okbottomdlgsuchekontakte.h"

#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"

TOKBottomDlgSucheKontakte::TOKBottomDlgSucheKontakte(ShellHost &host, const ListTable &contacts,
                                                     const QListWidget *categories,
                                                     std::function<void(int row)> selectRow, QWidget *parent)
    : SearchDialog(host,
                   {QStringLiteral("OKBottomDlgSucheKontakte"), &contacts, categories, ContactRecord::Categories,
                    ContactRecord::FieldCount, Msg::ContactsSheetTitle, ContactList::sheetRoles(),
                    std::move(selectRow)},
                   parent)
{
}
