#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgSucheTermine;
}

class TOKBottomDlgSucheTermine : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgSucheTermine(QWidget *parent = nullptr);
    ~TOKBottomDlgSucheTermine() override;

    Ui::TOKBottomDlgSucheTermine *ui;
};
