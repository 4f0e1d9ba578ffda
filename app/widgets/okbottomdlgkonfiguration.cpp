#include "app/widgets/okbottomdlgkonfiguration.h"

#include "ui_okbottomdlgkonfiguration.h"

TOKBottomDlgKonfiguration::TOKBottomDlgKonfiguration(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgKonfiguration)
{
    ui->setupUi(this);
}

TOKBottomDlgKonfiguration::~TOKBottomDlgKonfiguration()
{
    delete ui;
}
