/*
 * Builds the contact fields' captions once, on the first call, and hands out the same list from
 * then on. A caption's index is its value in ContactRecord::Field, so the order here must follow
 * the enum.
 */
#include "contacts/contactrecord.h"

const QStringList &ContactRecord::columnCaptions()
{
    static const QStringList captions = [] {
        QStringList c{
            QStringLiteral("Nachname/Firma"), QStringLiteral("Vorname"), QStringLiteral("Straße"),
            QStringLiteral("PLZ"), QStringLiteral("Wohnort"), QStringLiteral("Telefon (privat)"),
            QStringLiteral("Mobil (privat)"), QStringLiteral("Fax (privat)"), QStringLiteral("E-Mail (privat)"),
            QStringLiteral("Telefon (gesch.)"), QStringLiteral("Mobil (gesch.)"), QStringLiteral("Fax (gesch.)"),
            QStringLiteral("E-Mail (gesch.)"), QStringLiteral("Geburtstag"), QStringLiteral("Sonstiges"),
            QStringLiteral("G-Tag in Check deakt."), QStringLiteral("Link (Datei/www)"), QStringLiteral("Jahrestag"),
            QStringLiteral("J-Tag in Check deakt."), QStringLiteral("Todestag"), QStringLiteral("T-Tag in Check deakt."),
        };
        // Fields without a name are captioned with their position counted from 1: the 21 captions
        // above fill indexes 0 to 20, so Field22, with value 21, gets "22".
        for (int n = 22; n <= 28; ++n)
            c << QString::number(n);
        c << QStringLiteral("Kategorie") << QStringLiteral("Foto") << QStringLiteral("Webseite (privat)")
          << QStringLiteral("IM-Adr. (privat)") << QStringLiteral("Webseite (gesch.)")
          << QStringLiteral("IM-Adr. (gesch.)") << QStringLiteral("Anrede") << QStringLiteral("Bundesland")
          << QStringLiteral("Staat") << QStringLiteral("in Export verbergen");
        // The ten captions before this bring the count to 38; 39 to 45 complete the 45 of
        // FieldCount.
        for (int n = 39; n <= 45; ++n)
            c << QString::number(n);
        return c;
    }();
    return captions;
}
