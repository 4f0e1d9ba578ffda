#pragma once

#include "app/widgets/pendreldialog.h"

class ShellHost;

namespace Ui {
class TOKBottomDlgKontakteGeburtstagsMailVorlage;
}

// Asks, for one person of the birthday mail, which mail program and which of the five body
// templates of the settings to use. Both choices stay from one person to the next.
class TOKBottomDlgKontakteGeburtstagsMailVorlage : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgKontakteGeburtstagsMailVorlage(ShellHost &host, QWidget *parent = nullptr);
    ~TOKBottomDlgKontakteGeburtstagsMailVorlage() override;

    Ui::TOKBottomDlgKontakteGeburtstagsMailVorlage *ui;

    // Refills the program list ([67], [73]) and the template list ([68] + " 1" to " 5") in the
    // language in use, keeping each choice by its position.
    void refillLists();
    // Whether the desktop's mail program is chosen (else the program's own mail window).
    bool externalProgramChosen() const;
    // The chosen template, 0 to 4.
    int chosenTemplate() const;

    void FormShow();
    void ComboBoxKontakteGeburtstagsMailVorlageMailVorlageChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ShellHost &m_host;
};
