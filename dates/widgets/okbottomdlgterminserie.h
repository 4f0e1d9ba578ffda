#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgTerminserie;
}

class TOKBottomDlgTerminserie : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgTerminserie(QWidget *parent = nullptr);
    ~TOKBottomDlgTerminserie() override;

    Ui::TOKBottomDlgTerminserie *ui;
};
