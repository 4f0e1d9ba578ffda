#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgKontakteGeburtstagsMailVorlage;
}

class TOKBottomDlgKontakteGeburtstagsMailVorlage : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgKontakteGeburtstagsMailVorlage(QWidget *parent = nullptr);
    ~TOKBottomDlgKontakteGeburtstagsMailVorlage() override;

    Ui::TOKBottomDlgKontakteGeburtstagsMailVorlage *ui;
};
