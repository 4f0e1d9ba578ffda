#pragma once

#include <QList>
#include <QString>

#include <utility>

class ListRow;

// The contact's link and the web look-ups: what is opened for a link, and the addresses built
// from the URL templates of the settings.
namespace WebLookup {

// Every occurrence of each placeholder, in any letter case, replaced by its value, one
// placeholder after the other. A value goes in as one URL component: its UTF-8 bytes
// percent-encoded but for letters, digits and "-._~", so that it can neither add a path
// segment, a query item nor a fragment to the address, wherever in it the placeholder stands.
// The template's own characters stay as they are.
QString fillTemplate(QString urlTemplate, const QList<std::pair<QString, QString>> &values);

QString phonebookStandardAddress(const QString &urlTemplate, const QString &name, const QString &city);
QString phonebookReverseAddress(const QString &urlTemplate, const QString &phone);
QString mapAddress(const QString &urlTemplate, const ListRow &contact);
QString weatherAddress(const QString &urlTemplate, const ListRow &contact);

// What a contact's link names, tried in this order.
struct LinkTarget
{
    enum Kind { File, Folder, WebAddress, Unknown };
    Kind kind = Unknown;
    // An absolute path for a file or folder; the address for a web address ("http://" before a
    // bare "www." link).
    QString target;
};
LinkTarget linkTarget(const QString &link);

} // namespace WebLookup
