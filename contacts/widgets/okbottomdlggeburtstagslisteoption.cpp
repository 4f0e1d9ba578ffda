#include "contacts/widgets/okbottomdlggeburtstagslisteoption.h"

#include "ui_okbottomdlggeburtstagslisteoption.h"

TOKBottomDlgGeburtstagslisteOption::TOKBottomDlgGeburtstagslisteOption(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgGeburtstagslisteOption)
{
    ui->setupUi(this);
}

TOKBottomDlgGeburtstagslisteOption::~TOKBottomDlgGeburtstagslisteOption()
{
    delete ui;
}
