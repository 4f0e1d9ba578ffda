/*
 * Holds a flat, checkable list of dates for a Qt view. m_dates and m_ticked run in parallel, one
 * flag per row, and m_tickedCount follows the set flags, so append, clear and setData have to keep
 * them in agreement. The row and reset signals bracket changes of length to keep attached views in
 * step.
 */
#include "dates/seriesdatelist.h"

#include "app/fieldtext.h"

SeriesDateList::SeriesDateList(QObject *parent) : QAbstractListModel(parent)
{
}

void SeriesDateList::append(const QList<QDate> &dates)
{
    if (dates.isEmpty())
        return;
    const int first = count();
    // The last row is inclusive: two dates added to three take rows 3 to 4. An empty list would
    // give a range ending before it starts, hence the return above.
    beginInsertRows(QModelIndex(), first, first + int(dates.size()) - 1);
    m_dates.append(dates);
    // Fills in just the new rows; earlier ticks stay as they are.
    m_ticked.resize(m_dates.size(), true);
    m_tickedCount += int(dates.size());
    endInsertRows();
}

void SeriesDateList::clear()
{
    beginResetModel();
    m_dates.clear();
    m_ticked.clear();
    m_tickedCount = 0;
    endResetModel();
}

QStringList SeriesDateList::tickedTexts() const
{
    QStringList texts;
    texts.reserve(m_tickedCount);
    for (int i = 0; i < count(); ++i) {
        if (m_ticked[i])
            texts.append(FieldText::dateText(m_dates.at(i)));
    }
    return texts;
}

int SeriesDateList::rowCount(const QModelIndex &parent) const
{
    // A valid parent is an item, and items of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SeriesDateList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return FieldText::dateText(m_dates.at(index.row()));
    case Qt::CheckStateRole: return m_ticked[index.row()] ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool SeriesDateList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const bool ticked = value.toInt() == Qt::Checked;
    if (m_ticked[index.row()] != ticked) {
        m_ticked[index.row()] = ticked;
        m_tickedCount += ticked ? 1 : -1;
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    }
    // Sent even when the value was already set, unlike dataChanged.
    Q_EMIT tickedByUser();
    return true;
}

Qt::ItemFlags SeriesDateList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
