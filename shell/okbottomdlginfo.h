/*
 * A dialog built on a Designer form, held by the public pointer ui.
 */
#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgInfo;
}

class TOKBottomDlgInfo : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgInfo(QWidget *parent = nullptr);
    ~TOKBottomDlgInfo() override;

    Ui::TOKBottomDlgInfo *ui;
};
