#include "dates/widgets/okbottomdlgsuchetermine.h"

#include "ui_okbottomdlgsuchetermine.h"

TOKBottomDlgSucheTermine::TOKBottomDlgSucheTermine(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgSucheTermine)
{
    ui->setupUi(this);
}

TOKBottomDlgSucheTermine::~TOKBottomDlgSucheTermine()
{
    delete ui;
}
