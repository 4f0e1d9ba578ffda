/*
 * Shows a fixed-size dialog with two tick boxes and hands their current state to the caller
 * through two getters; its button only accepts the dialog.
 */
#include "contacts/widgets/okbottomdlggeburtstagslisteoption.h"

#include "ui_okbottomdlggeburtstagslisteoption.h"

TOKBottomDlgGeburtstagslisteOption::TOKBottomDlgGeburtstagslisteOption(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgGeburtstagslisteOption)
{
    ui->setupUi(this);
    // This replaces the whole set of window flags, so the title, system menu and close button have
    // to be named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->ButtonGeburtstagslisteOption, &QPushButton::clicked, this, &QDialog::accept);
}

TOKBottomDlgGeburtstagslisteOption::~TOKBottomDlgGeburtstagslisteOption()
{
    delete ui;
}

bool TOKBottomDlgGeburtstagslisteOption::withComingBirthday() const
{
    return ui->CheckBoxGeburtstagslisteOption1->isChecked();
}

bool TOKBottomDlgGeburtstagslisteOption::withPhoneNumbers() const
{
    return ui->CheckBoxGeburtstagslisteOption2->isChecked();
}
