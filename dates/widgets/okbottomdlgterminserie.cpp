#include "dates/widgets/okbottomdlgterminserie.h"

#include "ui_okbottomdlgterminserie.h"

TOKBottomDlgTerminserie::TOKBottomDlgTerminserie(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgTerminserie)
{
    ui->setupUi(this);
}

TOKBottomDlgTerminserie::~TOKBottomDlgTerminserie()
{
    delete ui;
}
