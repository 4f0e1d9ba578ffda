#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TFormGeburtstagsMailIntern;
}

class TFormGeburtstagsMailIntern : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TFormGeburtstagsMailIntern(QWidget *parent = nullptr);
    ~TFormGeburtstagsMailIntern() override;

    Ui::TFormGeburtstagsMailIntern *ui;
};
