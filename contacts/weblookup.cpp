#include "contacts/weblookup.h"

#include "contacts/contactrecord.h"
#include "lists/listrow.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace WebLookup {

QString fillTemplate(QString urlTemplate, const QList<std::pair<QString, QString>> &values)
{
    // Encoded, a value holds no "[" either, so no later placeholder is found in it. Everything
    // outside the unreserved set is escaped alike for a path segment and a query value: a "+"
    // reads as a blank to many services in either place.
    for (const auto &[placeholder, value] : values)
        urlTemplate.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)), Qt::CaseInsensitive);
    return urlTemplate;
}

QString phonebookStandardAddress(const QString &urlTemplate, const QString &name, const QString &city)
{
    return fillTemplate(urlTemplate, {{QStringLiteral("[Name]"), name}, {QStringLiteral("[City]"), city}});
}

QString phonebookReverseAddress(const QString &urlTemplate, const QString &phone)
{
    return fillTemplate(urlTemplate, {{QStringLiteral("[Tel]"), phone}});
}

QString mapAddress(const QString &urlTemplate, const ListRow &contact)
{
    return fillTemplate(urlTemplate,
                        {{QStringLiteral("[Street]"), contact.field(ContactRecord::Street)},
                         {QStringLiteral("[PostalCode]"), contact.field(ContactRecord::PostalCode)},
                         {QStringLiteral("[City]"), contact.field(ContactRecord::City)}});
}

QString weatherAddress(const QString &urlTemplate, const ListRow &contact)
{
    return fillTemplate(urlTemplate,
                        {{QStringLiteral("[PostalCode]"), contact.field(ContactRecord::PostalCode)},
                         {QStringLiteral("[City]"), contact.field(ContactRecord::City)}});
}

namespace {

// Only A to Z are folded, as everywhere in the program's comparisons.
bool startsWithFolded(const QString &text, QLatin1String prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i) {
        QChar c = text.at(i);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
        if (c != QLatin1Char(prefix.at(i)))
            return false;
    }
    return true;
}

} // namespace

LinkTarget linkTarget(const QString &link)
{
    // QFileInfo of an empty text names the working folder.
    if (!link.isEmpty()) {
        const QFileInfo info(link);
        if (info.isFile())
            return {LinkTarget::File, QDir::cleanPath(info.absoluteFilePath())};
        if (info.isDir())
            return {LinkTarget::Folder, QDir::cleanPath(info.absoluteFilePath())};
    }
    if (startsWithFolded(link, QLatin1String("www.")))
        return {LinkTarget::WebAddress, QStringLiteral("http://") + link};
    if (startsWithFolded(link, QLatin1String("http:")) || startsWithFolded(link, QLatin1String("https:")))
        return {LinkTarget::WebAddress, link};
    return {};
}

} // namespace WebLookup
