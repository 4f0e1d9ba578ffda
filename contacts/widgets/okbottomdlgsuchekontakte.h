#pragma once

#include "app/widgets/searchdialog.h"

// The contact search: the search dialog over the contact list.
class TOKBottomDlgSucheKontakte : public SearchDialog
{
    Q_OBJECT

public:
    // `contacts` is the contact list, `categories` the contact panel's category list.
    TOKBottomDlgSucheKontakte(ShellHost &host, const ListTable &contacts, const QListWidget *categories,
                              std::function<void(int row)> selectRow, QWidget *parent = nullptr);
};
