/*
 * Sets up a dialog from its generated form object, which it owns and deletes.
 */
#include "app/widgets/okbottomdlginfo.h"

#include "ui_okbottomdlginfo.h"

TOKBottomDlgInfo::TOKBottomDlgInfo(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgInfo)
{
    ui->setupUi(this);
}

TOKBottomDlgInfo::~TOKBottomDlgInfo()
{
    delete ui;
}
