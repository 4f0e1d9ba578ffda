/*
 * Renders the contacts as one HTML table of four columns and hands it on in parts: the page head,
 * one part per contact, then the closing lines. The rows are assembled from small cell helpers,
 * with field texts escaped before they become markup. Writing encodes each part and passes it to
 * the output before the next is built, so the whole page is never held in memory.
 */
#include "contacts/contacthtmlpage.h"

#include "app/fieldtext.h"
#include "contacts/contactblock.h"
#include "contacts/contactrecord.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "platform/files.h"

using F = ContactRecord::Field;

namespace {

const QString kRowStart = QStringLiteral("  <tr>");
const QString kRowEnd = QStringLiteral("  </tr>");
const QString kEmptyCell = QStringLiteral("    <td>&nbsp;</td>");
const QString kGreyCell = QStringLiteral("    <td bgcolor=\"#C0C0C0\">&nbsp;</td>");

// Takes finished markup and inserts it as it stands, so the caller must escape the text first;
// labelCell, by contrast, escapes its own. An empty value becomes a cell with a non-breaking
// space.
QString valueCell(const QString &markup)
{
    if (markup.isEmpty())
        return kEmptyCell;
    return QStringLiteral("    <td valign=\"top\"><p style=\"margin-top: 0; margin-bottom: 0\"><font face=\"Arial\" "
                          "size=\"2\">")
        + markup + QStringLiteral("</font></td>");
}

QString labelCell(const QString &label)
{
    return QStringLiteral("    <td><p style=\"margin-top: 0; margin-bottom: 0\"><font face=\"Arial\" size=\"1\">")
        + ContactHtmlPage::escaped(label) + QStringLiteral("</font></td>");
}

void separatorRow(QStringList &out)
{
    out << kRowStart << kGreyCell << kGreyCell << kGreyCell << kGreyCell << kRowEnd;
}

// Appends seven rows and a grey separator for one contact. The name stands in the first column of
// the first row, and the six rows below leave that column empty; the second holds the general
// data, the third and fourth the private and business values under their labels.
void contactRows(QStringList &out, const ListRow &row, const QString &privateLabel, const QString &businessLabel)
{
    const auto value = [&row](F field) { return ContactHtmlPage::escaped(row.field(field)); };
    const auto add = [&out](const QString &c1, const QString &c2, const QString &c3, const QString &c4) {
        out << kRowStart << c1 << c2 << c3 << c4 << kRowEnd;
    };
    const auto cells = [&](F second, F third, F fourth) {
        add(kEmptyCell, valueCell(value(second)), valueCell(value(third)), valueCell(value(fourth)));
    };

    add(valueCell(value(F::LastnameOrCompany)), valueCell(value(F::Firstname)), labelCell(privateLabel),
        labelCell(businessLabel));
    cells(F::Street, F::PhonePrivate, F::PhoneBusiness);
    const QString postalCode = row.field(F::PostalCode);
    const QString city = row.field(F::City);
    // With both parts empty the place must be empty too, or the blank between them would count as
    // a value and valueCell would not choose its empty cell. With one part missing the blank
    // stays: a city alone gives " Bonn".
    const QString place = postalCode.isEmpty() && city.isEmpty() ? QString() : postalCode + u' ' + city;
    add(kEmptyCell, valueCell(ContactHtmlPage::escaped(place)), valueCell(value(F::MobilePrivate)),
        valueCell(value(F::MobileBusiness)));
    cells(F::State, F::FaxPrivate, F::FaxBusiness);
    cells(F::Country, F::EMailPrivate, F::EMailBusiness);
    const QString birthday = row.field(F::Birthday);
    // The stored date 1900-01-01 counts as no birthday, just like an empty field, and leaves the
    // cell empty.
    const bool noBirthday = birthday.isEmpty() || birthday == u"1900-01-01";
    add(kEmptyCell,
        valueCell(noBirthday ? QString() : ContactHtmlPage::escaped(ContactBlock::rearrangedDate(birthday))),
        valueCell(value(F::WebsitePrivate)), valueCell(value(F::WebsiteBusiness)));
    // The notes are escaped first and their "~" replaced afterwards; in the other order the
    // inserted line breaks would be escaped and show up as text.
    add(kEmptyCell, valueCell(value(F::Notes).replace(u'~', QStringLiteral("<br>"))),
        valueCell(value(F::IMAddressPrivate)), valueCell(value(F::IMAddressBusiness)));
    separatorRow(out);
}

} // namespace

namespace ContactHtmlPage {

QString escaped(const QString &text)
{
    // Looks for the first character that needs escaping, so a text without one is returned as it
    // is. For "R&D" the scan stops at index 1, "R" is taken over, and the loop below handles the
    // rest in a single pass, which keeps the ampersands it inserts from being escaped again.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) != u'&' && text.at(i) != u'<' && text.at(i) != u'>' && text.at(i) != u'"')
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

void forEachPart(const ListTable &contacts, const QString &privateLabel, const QString &businessLabel,
                 bool leaveOutHidden, const std::function<void(const QStringList &lines)> &take)
{
    QStringList part = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Pendrel</title>"),
        QStringLiteral("<meta Name=\"description\" Content=\"Pendrel\">"),
        QStringLiteral("<meta Name=\"keywords\" Content=\"Pendrel, Brovik, Morrendal\">"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<p align=\"center\"><font face=\"Arial\" size=\"3\" "
                       "color=\"#FF0000\"><strong><u>Pendrel</u></strong></font></p>"),
        QStringLiteral("<div align=\"center\"><center>"),
        QStringLiteral("<table border=\"1\">"),
    };
    // Each contact ends with a separator, so this one supplies the line above the first contact.
    separatorRow(part);
    take(part);
    for (int i = 0; i < contacts.rowCount(); ++i) {
        const ListRow &row = contacts.row(i);
        if (leaveOutHidden && FieldText::isFlagSet(row.field(F::HideInExports)))
            continue;
        // The same list is refilled for each contact, so `take` must use or copy the lines before
        // it returns.
        part.clear();
        contactRows(part, row, privateLabel, businessLabel);
        take(part);
    }
    // The closing lines follow even when there is no contact or all are left out, so `take` is
    // called at least twice.
    take({QStringLiteral("</table>"), QStringLiteral("</center></div>"), QStringLiteral("<p>&nbsp;</p>"),
          QStringLiteral("</body>"), QStringLiteral("</html>")});
}

void write(Files::Output &out, const ListTable &contacts, const QString &privateLabel, const QString &businessLabel,
           bool leaveOutHidden)
{
    QByteArray bytes;
    forEachPart(contacts, privateLabel, businessLabel, leaveOutHidden, [&out, &bytes](const QStringList &lines) {
        // Empties the buffer between parts; without this each write would repeat all the earlier
        // parts.
        bytes.resize(0);
        AnsiText::appendEncodedLines(bytes, lines);
        out.write(bytes);
    });
}

} // namespace ContactHtmlPage
