/*
 * Walks the root's descendants once and files the named ones under their names, last found first;
 * unnamed ones are skipped.
 */
#include "app/widgets/namedchildren.h"

NamedChildren::NamedChildren(const QObject &root)
{
    const QList<QObject *> children = root.findChildren<QObject *>();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const QString name = (*it)->objectName();
        if (!name.isEmpty())
            m_byName.insert(name, *it);
    }
}
