#include "dates/widgets/okbottomdlgereignischeck.h"

#include "ui_okbottomdlgereignischeck.h"

TOKBottomDlgEreignisCheck::TOKBottomDlgEreignisCheck(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgEreignisCheck)
{
    ui->setupUi(this);
}

TOKBottomDlgEreignisCheck::~TOKBottomDlgEreignisCheck()
{
    delete ui;
}
