#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgAlarmAnzeige;
}

class TOKBottomDlgAlarmAnzeige : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgAlarmAnzeige(QWidget *parent = nullptr);
    ~TOKBottomDlgAlarmAnzeige() override;

    Ui::TOKBottomDlgAlarmAnzeige *ui;
};
