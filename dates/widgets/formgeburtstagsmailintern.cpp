#include "dates/widgets/formgeburtstagsmailintern.h"

#include "ui_formgeburtstagsmailintern.h"

TFormGeburtstagsMailIntern::TFormGeburtstagsMailIntern(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TFormGeburtstagsMailIntern)
{
    ui->setupUi(this);
}

TFormGeburtstagsMailIntern::~TFormGeburtstagsMailIntern()
{
    delete ui;
}
