#include "contacts/widgets/okbottomdlgsuchekontakte.h"

#include "ui_okbottomdlgsuchekontakte.h"

TOKBottomDlgSucheKontakte::TOKBottomDlgSucheKontakte(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgSucheKontakte)
{
    ui->setupUi(this);
}

TOKBottomDlgSucheKontakte::~TOKBottomDlgSucheKontakte()
{
    delete ui;
}
