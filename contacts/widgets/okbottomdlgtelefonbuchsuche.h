#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgTelefonbuchSuche;
}

class TOKBottomDlgTelefonbuchSuche : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgTelefonbuchSuche(QWidget *parent = nullptr);
    ~TOKBottomDlgTelefonbuchSuche() override;

    Ui::TOKBottomDlgTelefonbuchSuche *ui;
};
