#include "dates/widgets/okbottomdlgalarmanzeige.h"

#include "ui_okbottomdlgalarmanzeige.h"

TOKBottomDlgAlarmAnzeige::TOKBottomDlgAlarmAnzeige(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgAlarmAnzeige)
{
    ui->setupUi(this);
}

TOKBottomDlgAlarmAnzeige::~TOKBottomDlgAlarmAnzeige()
{
    delete ui;
}
