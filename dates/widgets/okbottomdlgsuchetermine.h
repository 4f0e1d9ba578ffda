#pragma once

#include "app/widgets/searchdialog.h"

// The date search: the search dialog over the date list.
class TOKBottomDlgSucheTermine : public SearchDialog
{
    Q_OBJECT

public:
    // `dates` is the date list, `categories` the date panel's category list.
    TOKBottomDlgSucheTermine(ShellHost &host, const ListTable &dates, const QListWidget *categories,
                             std::function<void(int row)> selectRow, QWidget *parent = nullptr);
};
