#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgGeburtstagslisteOption;
}

class TOKBottomDlgGeburtstagslisteOption : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgGeburtstagslisteOption(QWidget *parent = nullptr);
    ~TOKBottomDlgGeburtstagslisteOption() override;

    Ui::TOKBottomDlgGeburtstagslisteOption *ui;
};
