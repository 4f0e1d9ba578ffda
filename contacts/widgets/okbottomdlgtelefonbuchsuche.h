#pragma once

#include "app/widgets/pendreldialog.h"

class ListRow;
class ShellHost;

namespace Ui {
class TOKBottomDlgTelefonbuchSuche;
}

// The phone-book search on the web: by name and town, or backwards by number. Each search opens
// its address and the dialog stays open for the next.
class TOKBottomDlgTelefonbuchSuche : public PendrelDialog
{
    Q_OBJECT

public:
    TOKBottomDlgTelefonbuchSuche(ShellHost &host, QWidget *parent = nullptr);
    ~TOKBottomDlgTelefonbuchSuche() override;

    // Empties the three fields, then fills them from `contact` when there is one.
    void prefill(const ListRow *contact);

    void ButtonTelefonbuchSucheStandardClick();
    void ButtonTelefonbuchSucheRueckwaertsClick();

    Ui::TOKBottomDlgTelefonbuchSuche *ui;

private:
    void openSearch(const QString &address);

    ShellHost &m_host;
};
