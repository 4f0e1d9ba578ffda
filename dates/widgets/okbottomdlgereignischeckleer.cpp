#include "dates/widgets/okbottomdlgereignischeckleer.h"

#include "ui_okbottomdlgereignischeckleer.h"

TOKBottomDlgEreignisCheckLeer::TOKBottomDlgEreignisCheckLeer(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgEreignisCheckLeer)
{
    ui->setupUi(this);
}

TOKBottomDlgEreignisCheckLeer::~TOKBottomDlgEreignisCheckLeer()
{
    delete ui;
}
