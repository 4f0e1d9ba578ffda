#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgSucheKontakte;
}

class TOKBottomDlgSucheKontakte : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgSucheKontakte(QWidget *parent = nullptr);
    ~TOKBottomDlgSucheKontakte() override;

    Ui::TOKBottomDlgSucheKontakte *ui;
};
