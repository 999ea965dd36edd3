#pragma once

#include <QColor>
#include <QTableWidget>
#include <vector>

// The report list: rows of text cells with a text and background colour per cell, sorted by a
// click on a column heading (numbers as numbers, dates as dates, other texts by character code;
// a second click on the same heading sorts descending).
class CSortListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CSortListCtrl(QWidget* parent = nullptr);

    // Every cell of the new column starts with the default colours.
    int InsertColumn(int index, const QString& heading, Qt::Alignment alignment, int widthPx);
    bool DeleteColumn(int index);
    // A new row at `index` (past the end: appended) with `text` in its first cell. The list
    // counts as unsorted afterwards.
    int InsertItem(int index, const QString& text);
    // Also ends the sort state.
    bool SetItemText(int item, int column, const QString& text);
    QString ItemText(int item, int column) const;
    int ItemCount() const { return rowCount(); }
    void DeleteAllItems();
    // An item or column of -1 (or outside the list) means all; an invalid colour means the
    // system's window colour.
    void SetCellBackground(int item, int column, const QColor& colour, bool redraw = true);
    void SetCellTextColor(int item, int column, const QColor& colour, bool redraw = true);
    QColor CellBackground(int item, int column) const;
    QColor CellTextColor(int item, int column) const;
    void SetGridLines(bool on);
    // The selected rows, first to last.
    std::vector<int> SelectedItems() const;

    // What a click on the heading of `column` does.
    void SortByColumn(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    // Negative, 0 or positive as a sorts before, with or after b: both hexadecimal numbers in
    // full, else both decimal numbers (a trailing "%" allowed), else both dates, else by
    // character code.
    static int CompareTexts(const QString& a, const QString& b);

private:
    void OnHeadingClicked(int column);
    QTableWidgetItem* Cell(int item, int column);
    void EndSortState();
    QColor DefaultText() const { return palette().color(QPalette::Text); }
    QColor DefaultBackground() const { return palette().color(QPalette::Base); }

    std::vector<Qt::Alignment> alignments_; // per column
    int sortColumn_ = -1;
    bool ascending_ = true;
};
