#pragma once

#include <QDialog>

// Base of the program's dialogs: shown window-modal to the main window, so that windows of
// their own (the alarm windows) stay usable while a dialog is open.
class PendrelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PendrelDialog(QWidget *parent = nullptr);

    // Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
    int showModal();

protected:
    // Return and Enter press the focused push button (ReturnKey); elsewhere the default button.
    void keyPressEvent(QKeyEvent *event) override;
};
