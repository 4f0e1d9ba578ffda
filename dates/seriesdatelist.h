#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QStringList>

#include <vector>

// The computed dates of the series dialog's check list (`CheckListBoxTerminserie`): each shown
// as its DateText and ticked when added. Only a change through setData, which is how the user
// ticks or unticks, is reported by tickedByUser; adding items is not.
class SeriesDateList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SeriesDateList(QObject *parent = nullptr);

    // Appends `dates` as ticked items.
    void append(const QList<QDate> &dates);
    void clear();

    int count() const { return int(m_dates.size()); }
    int tickedCount() const { return m_tickedCount; }
    bool isTicked(int index) const { return m_ticked.at(index); }
    // The texts of the ticked items in list order.
    QStringList tickedTexts() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void tickedByUser();

private:
    QList<QDate> m_dates;
    std::vector<bool> m_ticked;
    int m_tickedCount = 0;
};
