#pragma once

#include <QMultiHash>
#include <QObject>
#include <QString>

// The named objects under a root, found in one walk: looking up many names this way costs one
// pass over a window's few hundred objects instead of one search per name. Build it once the
// objects looked up exist. Where several objects share a name, the first that findChildren
// lists with the type asked for counts.
class NamedChildren
{
public:
    explicit NamedChildren(const QObject &root);

    template<class T> T *find(const QString &name) const
    {
        // values() lists the latest insertion first; the constructor inserts in reverse.
        for (QObject *object : m_byName.values(name)) {
            if (auto *found = qobject_cast<T *>(object))
                return found;
        }
        return nullptr;
    }

private:
    QMultiHash<QString, QObject *> m_byName;
};
