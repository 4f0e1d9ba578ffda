#pragma once

#include "app/widgets/pendreldialog.h"

namespace Ui {
class TOKBottomDlgGeburtstagslisteOption;
}

// The birthday list's output options. The ticks stay for the program's run, however the dialog
// is closed.
class TOKBottomDlgGeburtstagslisteOption : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgGeburtstagslisteOption(QWidget *parent = nullptr);
    ~TOKBottomDlgGeburtstagslisteOption() override;

    // Option 1: which birthday comes this year.
    bool withComingBirthday() const;
    // Option 2: the private phone numbers.
    bool withPhoneNumbers() const;

    Ui::TOKBottomDlgGeburtstagslisteOption *ui;
};
