#pragma once

#include "config/colortext.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QObject;
class QWidget;

// Parts of the program's windows that settings reach by name, in whichever of `windows` they are.
namespace WindowParts {

// Objects named `name` in any window.
QList<QObject *> objectsNamed(const QList<QWidget *> &windows, const QString &name);

// The colours of the gradient panels named `name`.
void setGradient(const QList<QWidget *> &windows, const QString &name, ColorText::Color start, ColorText::Color end);

// Refills the category check lists named `name` with `items`, each ticked when the categories
// text `ticked` holds it enclosed in "~" (letter case counting).
void fillCategoryList(const QList<QWidget *> &windows, const QString &name, const QStringList &items,
                      const QString &ticked = QString());

// The texts of a combo box's items, in their order.
QStringList comboItems(const QComboBox *box);

} // namespace WindowParts
