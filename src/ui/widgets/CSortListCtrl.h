#pragma once

#include <QColor>
#include <QTableWidget>
#include <vector>

// The report list: rows of text cells with a text and background colour per cell, sorted by a
// click on a column heading (numbers as numbers, dates as dates, other texts by character code;
// a second click on the same heading sorts descending). A heading too long for its column ends
// in an ellipsis and shows whole as its tooltip.
class CSortListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CSortListCtrl(QWidget* parent = nullptr);

    // Every cell of the new column starts with the default colours.
    int InsertColumn(int index, const QString& heading, Qt::Alignment alignment, int widthPx);
    // The width a column asks for; 0 hides it.
    void SetColumnWidthPx(int column, int widthPx);
    // On: the columns fill the list's width in the proportions they ask for, each at least as
    // wide as its cells, so that no horizontal scroll bar is needed. Off (at first): each column
    // is as wide as it asks.
    void SetFitColumns(bool fit);
    // Lays the columns out again (after cells changed; a new size does it by itself).
    void FitColumns();
    // The heading as the header shows it: whole, or cut with an ellipsis to fit its column.
    QString ShownHeading(int column) const;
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

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void OnHeadingClicked(int column);
    // How wide the cells of `column` need it to be, margins and grid line included.
    int ContentWidth(int column);
    QTableWidgetItem* Cell(int item, int column);
    void EndSortState();
    QColor DefaultText() const { return palette().color(QPalette::Text); }
    QColor DefaultBackground() const { return palette().color(QPalette::Base); }

    std::vector<Qt::Alignment> alignments_; // per column
    std::vector<int> widths_;               // per column, as asked for
    bool fit_ = false;
    bool fitting_ = false;
    int sortColumn_ = -1;
    bool ascending_ = true;
};
