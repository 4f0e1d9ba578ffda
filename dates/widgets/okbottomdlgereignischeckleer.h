#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgEreignisCheckLeer;
}

class TOKBottomDlgEreignisCheckLeer : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgEreignisCheckLeer(QWidget *parent = nullptr);
    ~TOKBottomDlgEreignisCheckLeer() override;

    Ui::TOKBottomDlgEreignisCheckLeer *ui;
};
