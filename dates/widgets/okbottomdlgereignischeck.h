#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgEreignisCheck;
}

class TOKBottomDlgEreignisCheck : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgEreignisCheck(QWidget *parent = nullptr);
    ~TOKBottomDlgEreignisCheck() override;

    Ui::TOKBottomDlgEreignisCheck *ui;
};
