/*
 * The settings dialog; its form pointer is public, so code outside the class can reach the
 * controls.
 */
#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgKonfiguration;
}

class TOKBottomDlgKonfiguration : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgKonfiguration(QWidget *parent = nullptr);
    ~TOKBottomDlgKonfiguration() override;

    Ui::TOKBottomDlgKonfiguration *ui;
};
