#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"

#include "ui_okbottomdlgtelefonbuchsuche.h"

TOKBottomDlgTelefonbuchSuche::TOKBottomDlgTelefonbuchSuche(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgTelefonbuchSuche)
{
    ui->setupUi(this);
}

TOKBottomDlgTelefonbuchSuche::~TOKBottomDlgTelefonbuchSuche()
{
    delete ui;
}
