/*
 * Lets the user look up a phone book on the web, either by name and place or backwards by number.
 * prefill takes the starting values from a contact, the user may edit them, and each search button
 * builds an address from the fields and its template in the settings. Both end in openSearch,
 * which reports a failure.
 */
#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"

#include "ui_okbottomdlgtelefonbuchsuche.h"

#include "app/widgets/commands.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/weblookup.h"
#include "lists/listrow.h"
#include "platform/services.h"
#include "platform/webaddress.h"

TOKBottomDlgTelefonbuchSuche::TOKBottomDlgTelefonbuchSuche(ShellHost &host, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgTelefonbuchSuche), m_host(host)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The width is at least 420 and the height follows the hint: a hint of 380 by 200 gives 420 by
    // 200, one of 500 by 200 stays.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    Commands::connect(ui->ButtonTelefonbuchSucheStandard, this,
                      &TOKBottomDlgTelefonbuchSuche::ButtonTelefonbuchSucheStandardClick);
    Commands::connect(ui->ButtonTelefonbuchSucheRueckwaerts, this,
                      &TOKBottomDlgTelefonbuchSuche::ButtonTelefonbuchSucheRueckwaertsClick);
    // Only this button accepts the dialog; the search buttons leave it open, so several searches
    // can follow one another.
    connect(ui->ButtonTelefonbuchSucheOK, &QPushButton::clicked, this, &QDialog::accept);
}

TOKBottomDlgTelefonbuchSuche::~TOKBottomDlgTelefonbuchSuche()
{
    delete ui;
}

void TOKBottomDlgTelefonbuchSuche::prefill(const ListRow *contact)
{
    // Clearing comes first, so that without a contact no values from an earlier call remain.
    ui->LabeledEditTelefonbuchSucheStandardName->clear();
    ui->LabeledEditTelefonbuchSucheStandardOrt->clear();
    ui->LabeledEditTelefonbuchSucheRueckwaertsNummer->clear();
    if (!contact)
        return;
    ui->LabeledEditTelefonbuchSucheStandardName->setText(contact->field(ContactRecord::LastnameOrCompany));
    ui->LabeledEditTelefonbuchSucheStandardOrt->setText(contact->field(ContactRecord::City));
    ui->LabeledEditTelefonbuchSucheRueckwaertsNummer->setText(contact->field(ContactRecord::PhonePrivate));
}

void TOKBottomDlgTelefonbuchSuche::ButtonTelefonbuchSucheStandardClick()
{
    openSearch(WebLookup::phonebookStandardAddress(m_host.settings().ContactsURLPhonebookStandardSearch,
                                                   ui->LabeledEditTelefonbuchSucheStandardName->text(),
                                                   ui->LabeledEditTelefonbuchSucheStandardOrt->text()));
}

void TOKBottomDlgTelefonbuchSuche::ButtonTelefonbuchSucheRueckwaertsClick()
{
    openSearch(WebLookup::phonebookReverseAddress(m_host.settings().ContactsURLPhonebookReverseSearch,
                                                  ui->LabeledEditTelefonbuchSucheRueckwaertsNummer->text()));
}

void TOKBottomDlgTelefonbuchSuche::openSearch(const QString &address)
{
    const QString url = WebAddress::forOpener(address);
    // The opener is tried only with a non-empty address; an empty one and a refused opening lead
    // to the same notice, and success shows nothing.
    if (!url.isEmpty() && Services::shell().open(url))
        return;
    Services::processEvents();
    Services::messageBoxes().notice(m_host.messages()[Msg::PhonebookSearchFailed]);
}
