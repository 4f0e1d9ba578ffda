/*
 * Looks up objects by object name through a set of windows and changes what it finds. The
 * functions that set colours or fill lists share one lookup, so a name found nowhere changes
 * nothing, and one found in several windows changes in each.
 */
#include "app/widgets/windowparts.h"

#include "app/widgets/colorconvert.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

namespace WindowParts {

QList<QObject *> objectsNamed(const QList<QWidget *> &windows, const QString &name)
{
    QList<QObject *> found;
    for (QWidget *window : windows) {
        // findChildren searches only below the window, so the window's own name is compared here.
        if (window->objectName() == name)
            found << window;
        found << window->findChildren<QObject *>(name);
    }
    return found;
}

void setGradient(const QList<QWidget *> &windows, const QString &name, ColorText::Color start, ColorText::Color end)
{
    for (QObject *gradient : objectsNamed(windows, name)) {
        gradient->setProperty("startColor", ColorConvert::toQColor(start));
        gradient->setProperty("endColor", ColorConvert::toQColor(end));
    }
}

void fillCategoryList(const QList<QWidget *> &windows, const QString &name, const QStringList &items,
                      const QString &ticked)
{
    for (QObject *object : objectsNamed(windows, name)) {
        auto *list = qobject_cast<QListWidget *>(object);
        if (!list)
            continue;
        list->clear();
        for (const QString &text : items) {
            auto *item = new QListWidgetItem(text, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The enclosing tildes prevent partial matches: "~Familie~~Freunde~" ticks "Familie"
            // and "Freunde" but not "Fam".
            const bool on = ticked.contains(QLatin1Char('~') + text + QLatin1Char('~'));
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
}

QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace WindowParts
