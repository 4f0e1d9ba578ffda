/*
 * Ties a ListTable to a QTableView through ListTableView::bind, changes one side and reads the
 * result back from the other. Changes come from the list (rows, captions, widths, selected index)
 * or from the view (header resizes, simulated clicks and keys). QTest runs init before and cleanup
 * after each test function and each data row, so a case starts with a new pair of four columns and
 * no rows. Tests that click first show the view and wait until it is exposed, because the points
 * they aim at come from its layout.
 */
#include "lists/listtable.h"
#include "app/widgets/listtablemodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

// A list shown in a table view: widths, rows and the selection stay in step both ways.
class TestListTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void widthsComeBackAsGiven();
    void widthsSurviveReloadsAndSorts();
    void userResizeReachesTheList();
    void rowsAndFieldsAreShown();
    void selectionFollowsBothWays();
    void clearedHighlightClearsTheSelection_data();
    void clearedHighlightClearsTheSelection();
    void homeAndEndSelectTheFirstAndLastRow_data();
    void homeAndEndSelectTheFirstAndLastRow();

private:
    QList<int> headerWidths() const;
    QList<int> tableWidths() const;

    // Both are owned by the test: init() makes them and cleanup() deletes them, also after a
    // failed check.
    ListTable *m_table = nullptr;
    QTableView *m_view = nullptr;
};

void TestListTableModel::init()
{
    m_table = new ListTable;
    // The widths include two edges: 0, and 5, which is narrower than the minimum a header usually
    // allows.
    m_table->setColumns({{QStringLiteral("Thema"), 200},
                         {QStringLiteral("Prio"), 35},
                         {QStringLiteral("Leer"), 0},
                         {QStringLiteral("Schmal"), 5}});
    m_view = new QTableView;
    // The columns add up to 240 of these 300 pixels, so a stretched last column would show as
    // wider than 5. The height leaves blank space below three rows but is too small for thirty,
    // which the Home and End cases need in order to scroll.
    m_view->resize(300, 200);
    ListTableView::bind(m_view, m_table);
}

void TestListTableModel::cleanup()
{
    // The view goes first, so that it does not outlive the list it is bound to.
    delete m_view;
    delete m_table;
}

QList<int> TestListTableModel::headerWidths() const
{
    QList<int> widths;
    // sectionSize() takes the logical index, so entry i belongs to column i of the list, and a
    // hidden section would read 0.
    for (int i = 0; i < m_view->horizontalHeader()->count(); ++i)
        widths << m_view->horizontalHeader()->sectionSize(i);
    return widths;
}

QList<int> TestListTableModel::tableWidths() const
{
    QList<int> widths;
    for (const ListColumn &column : m_table->columns())
        widths << column.width;
    return widths;
}

void TestListTableModel::widthsComeBackAsGiven()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // The last column is not stretched to the view's width, and tiny widths stay.
    QCOMPARE(headerWidths(), (QList<int>{200, 35, 0, 5}));
    // Laying out the view must not write other widths back to the list either.
    QCOMPARE(tableWidths(), (QList<int>{200, 35, 0, 5}));
    m_table->setColumnWidth(1, 90);
    QCOMPARE(headerWidths(), (QList<int>{200, 90, 0, 5}));
}

// The sizes are compared once, after a bulk load, a sort and an emptied list, so a width lost in
// one of the three steps shows here.
void TestListTableModel::widthsSurviveReloadsAndSorts()
{
    m_view->show();
    std::vector<ListRow> rows;
    for (const char *caption : {"b", "a", "c"})
        rows.push_back({QString::fromLatin1(caption), {QStringLiteral("1")}});
    m_table->setRows(std::move(rows));
    m_table->sort();
    m_table->clear();
    QCOMPARE(headerWidths(), (QList<int>{200, 35, 0, 5}));
    QCOMPARE(tableWidths(), (QList<int>{200, 35, 0, 5}));
}

void TestListTableModel::userResizeReachesTheList()
{
    // Stands in for dragging the header's edge, which also ends in the header's sectionResized
    // signal. Only the first width may change, from 200 to 150.
    m_view->horizontalHeader()->resizeSection(0, 150);
    QCOMPARE(tableWidths(), (QList<int>{150, 35, 0, 5}));
}

void TestListTableModel::rowsAndFieldsAreShown()
{
    // Fetched once, before there are rows: the same model object has to report the later changes
    // of the list.
    QAbstractItemModel *model = m_view->model();
    const int row = m_table->appendRow();
    m_table->setCaption(row, QStringLiteral("Zahnarzt"));
    // The caption fills model column 0, so sub-item n appears in column n + 1: sub-item 0 is read
    // back from column 1 below.
    m_table->setSubItem(row, 0, QStringLiteral("2"));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Thema"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Zahnarzt"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("2"));
    QCOMPARE(model->index(0, 3).data().toString(), QString()); // beyond the sub-items: empty
    m_table->removeRow(0);
    QCOMPARE(model->rowCount(), 0);
}

void TestListTableModel::selectionFollowsBothWays()
{
    // With sorting on, setting a caption can move the row at once, so the index from appendRow()
    // is used for that one call only. b, a, c end up as a, b, c.
    m_table->setAutoSort(true);
    for (const char *caption : {"b", "a", "c"})
        m_table->setCaption(m_table->appendRow(), QString::fromLatin1(caption));
    QAbstractItemModel *model = m_view->model();

    // A click in the view selects the list's row.
    m_view->selectionModel()->setCurrentIndex(model->index(2, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(m_table->selectedIndex(), 2);
    QCOMPARE(m_table->selectedRow()->caption(), QStringLiteral("c"));

    // The list selects a row; it stays selected when a sort moves it.
    m_table->setSelectedIndex(0);
    QCOMPARE(m_view->selectionModel()->currentIndex().row(), 0);
    // Renaming a to z turns a, b, c into b, c, z. The selected row moves from 0 to 2, and both
    // sides must follow the record instead of staying at row 0.
    m_table->setCaption(0, QStringLiteral("z"));
    QCOMPARE(m_table->selectedIndex(), 2);
    QCOMPARE(m_view->selectionModel()->currentIndex().row(), 2);
    // Current and selected are separate states in a Qt selection model, so the highlight is
    // checked on its own.
    QVERIFY(m_view->selectionModel()->isRowSelected(2, {}));
}

void TestListTableModel::clearedHighlightClearsTheSelection_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click below the rows") << "empty";
    QTest::newRow("Ctrl+click on the row") << "ctrl";
    QTest::newRow("Ctrl+Space on the row") << "ctrl-space";
}

// What the view shows highlighted is the list's selection: a view left without a highlight leaves
// the list without a selection, and a row highlighted again is selected again.
void TestListTableModel::clearedHighlightClearsTheSelection()
{
    QFETCH(QString, how);
    for (const char *caption : {"a", "b", "c"})
        m_table->setCaption(m_table->appendRow(), QString::fromLatin1(caption));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QWidget *viewport = m_view->viewport();
    const QPoint onRowB = m_view->visualRect(m_view->model()->index(1, 0)).center();
    // Makes row 1 both current and selected, which the two Ctrl cases need: they toggle that row
    // off.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onRowB);
    QCOMPARE(m_table->selectedIndex(), 1);

    // The blank spot lies 2 pixels above the viewport's bottom, below the three rows. A value
    // other than "empty" and "ctrl" takes the keyboard branch.
    if (how == QLatin1String("empty"))
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(onRowB.x(), viewport->height() - 2));
    else if (how == QLatin1String("ctrl"))
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, onRowB);
    else
        QTest::keyClick(m_view, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!m_view->selectionModel()->hasSelection());
    // On the list's side, no selection means index -1 and a null row together.
    QCOMPARE(m_table->selectedIndex(), -1);
    QVERIFY(!m_table->selectedRow());

    // A row highlighted again, by a key or a click, is selected again.
    QTest::keyClick(m_view, Qt::Key_Down);
    QVERIFY(m_view->selectionModel()->hasSelection());
    // Where the Down key lands is read from the view and not assumed; the list just has to name
    // the same row.
    const int highlighted = m_view->selectionModel()->selectedRows().constFirst().row();
    QCOMPARE(m_table->selectedIndex(), highlighted);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onRowB);
    QCOMPARE(m_table->selectedIndex(), 1);
}

// Each row gives the cell clicked first, a further step, the key with its modifiers, and the row
// expected to be selected. The test fills 30 rows, so Home expects 0 and End 29.
void TestListTableModel::homeAndEndSelectTheFirstAndLastRow_data()
{
    QTest::addColumn<int>("clickedRow"); // -1: no click
    QTest::addColumn<int>("clickedColumn");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selected");

    // QTest wants a streamed value to have its column's declared type, so the enums become int
    // here and are cast back for keyClick().
    const int home = Qt::Key_Home;
    const int end = Qt::Key_End;
    const int none = Qt::NoModifier;
    // clang-format off
    QTest::newRow("Home from the middle")                    << 15 << 0 << "" << home << none << 0;
    QTest::newRow("End from the middle")                     << 15 << 0 << "" << end  << none << 29;
    QTest::newRow("Home from another column")                << 15 << 1 << "" << home << none << 0;
    QTest::newRow("End from another column")                 << 15 << 3 << "" << end  << none << 29;
    QTest::newRow("Home on the first row, another column")   << 0  << 1 << "" << home << none << 0;
    QTest::newRow("End on the last row, another column")     << 29 << 1 << "" << end  << none << 29;
    // Keypad keys carry KeypadModifier, so a check for exactly no modifiers would miss this End.
    QTest::newRow("End on the keypad")                       << 15 << 0 << "" << end  << int(Qt::KeypadModifier) << 29;
    QTest::newRow("Ctrl+Home as before")                     << 15 << 0 << "" << home << int(Qt::ControlModifier) << 0;
    // The current cell is already in the target row here and only the highlight is gone, so the
    // key must select even though the current row does not change.
    QTest::newRow("Home with the highlight cleared")         << 0  << 0 << "Ctrl+click" << home << none << 0;
    QTest::newRow("End with the highlight cleared")          << 29 << 0 << "Ctrl+click" << end  << none << 29;
    QTest::newRow("Home with the current column hidden")     << 15 << 1 << "hide column" << home << none << 0;
    QTest::newRow("End before any click")                    << -1 << 0 << "" << end  << none << 29;
    // clang-format on
}

// Home and End go to the first and the last record, not to the first and last column of the
// row: the record is selected and scrolled into view as by a click.
void TestListTableModel::homeAndEndSelectTheFirstAndLastRow()
{
    QFETCH(int, clickedRow);
    QFETCH(int, clickedColumn);
    QFETCH(QString, then);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, selected);
    for (int i = 0; i < 30; ++i)
        m_table->setCaption(m_table->appendRow(), QString::number(i));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->setFocus();
    if (clickedRow >= 0) {
        const QModelIndex clicked = m_view->model()->index(clickedRow, clickedColumn);
        // Rows 15 and 29 start below the visible part. Scroll first, then take the rectangle,
        // since visualRect() is relative to the viewport.
        m_view->scrollTo(clicked);
        const QPoint at = m_view->visualRect(clicked).center();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_table->selectedIndex(), clickedRow);
        if (then == QLatin1String("Ctrl+click")) {
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
            QCOMPARE(m_table->selectedIndex(), -1);
        } else if (then == QLatin1String("hide column")) {
            m_view->setColumnHidden(clickedColumn, true);
        }
    }

    QTest::keyClick(m_view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_table->selectedIndex(), selected);
    // selectedRows() lists only rows selected across all their columns, so this proves one whole
    // row and no leftover from the click.
    QCOMPARE(m_view->selectionModel()->selectedRows(), QModelIndexList{m_view->model()->index(selected, 0)});
    QCOMPARE(m_view->currentIndex().row(), selected);
    // The position is relative to the viewport: negative means cut off at the top. The bottom edge
    // must fit too, so a 20-pixel row in a 180-pixel viewport may start at 160 at most.
    const int top = m_view->rowViewportPosition(selected);
    QVERIFY(top >= 0 && top + m_view->rowHeight(selected) <= m_view->viewport()->height());
}

QTEST_MAIN(TestListTableModel)
#include "tst_listtablemodel.moc"
