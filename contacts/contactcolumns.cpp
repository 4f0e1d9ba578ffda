/*
 * Builds the contact list's column definitions by lining up the captions in field order and giving
 * each the same width. A caption is tied to its field by position alone, and columns without a
 * text of their own show their number, counted from 1.
 */
#include "contacts/contactcolumns.h"

namespace ContactColumns {

QList<ListColumn> definitions()
{
    QStringList captions = {
        QStringLiteral("Nachname/Firma"),
        QStringLiteral("Vorname"),
        QStringLiteral("Straße"),
        QStringLiteral("PLZ"),
        QStringLiteral("Wohnort"),
        QStringLiteral("Telefon (privat)"),
        QStringLiteral("Mobil (privat)"),
        QStringLiteral("Fax (privat)"),
        QStringLiteral("E-Mail (privat)"),
        QStringLiteral("Telefon (gesch.)"),
        QStringLiteral("Mobil (gesch.)"),
        QStringLiteral("Fax (gesch.)"),
        QStringLiteral("E-Mail (gesch.)"),
        QStringLiteral("Geburtstag"),
        QStringLiteral("Sonstiges"),
        QStringLiteral("G-Tag in Check deakt."),
        QStringLiteral("Link (Datei/www)"),
        QStringLiteral("Jahrestag"),
        QStringLiteral("J-Tag in Check deakt."),
        QStringLiteral("Todestag"),
        QStringLiteral("T-Tag in Check deakt."),
    };
    // The 21 captions above fill positions 1 to 21, so "22" lands on the 22nd column.
    for (int n = 22; n <= 28; ++n)
        captions << QString::number(n);
    captions << QStringLiteral("Kategorie") << QStringLiteral("Foto") << QStringLiteral("Webseite (privat)")
             << QStringLiteral("IM-Adr. (privat)") << QStringLiteral("Webseite (gesch.)")
             << QStringLiteral("IM-Adr. (gesch.)") << QStringLiteral("Anrede") << QStringLiteral("Bundesland")
             << QStringLiteral("Staat") << QStringLiteral("in Export verbergen");
    // 21 + 7 + 10 captions stand before this loop, so "39" is the 39th and "45" brings the list to
    // kCount. A caption added or dropped earlier would shift all later ones against their fields.
    for (int n = 39; n <= 45; ++n)
        captions << QString::number(n);

    QList<ListColumn> columns;
    for (const QString &caption : captions)
        columns.append({caption, kWidth});
    return columns;
}

} // namespace ContactColumns
