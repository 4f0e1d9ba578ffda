/*
 * Builds a dialog from its Designer form, closes it as accepted when ButtonInfo is clicked, and
 * frees the form object in the destructor.
 */
#include "shell/okbottomdlginfo.h"

#include "ui_okbottomdlginfo.h"

TOKBottomDlgInfo::TOKBottomDlgInfo(QWidget *parent) : PendrelDialog(parent), ui(new Ui::TOKBottomDlgInfo)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->ButtonInfo, &QPushButton::clicked, this, &QDialog::accept);
}

TOKBottomDlgInfo::~TOKBottomDlgInfo()
{
    delete ui;
}
