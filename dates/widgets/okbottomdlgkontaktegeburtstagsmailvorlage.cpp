#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"

#include "ui_okbottomdlgkontaktegeburtstagsmailvorlage.h"

TOKBottomDlgKontakteGeburtstagsMailVorlage::TOKBottomDlgKontakteGeburtstagsMailVorlage(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgKontakteGeburtstagsMailVorlage)
{
    ui->setupUi(this);
}

TOKBottomDlgKontakteGeburtstagsMailVorlage::~TOKBottomDlgKontakteGeburtstagsMailVorlage()
{
    delete ui;
}
