/*
 * Builds a row list on QTableWidget with per-column alignment, stored widths and click-to-sort
 * headings. Every row keeps a cell in every column, made through Cell with default colours and the
 * column's alignment, so colour setters and sorting find items in place. alignments_ and widths_
 * run parallel to the columns, and FitColumns checks that their length matches columnCount before
 * it touches widths. Any edit ends the sort state, so the next heading click sorts ascending, and
 * a second click on the same heading reverses the order.
 */
#include "ui/widgets/CSortListCtrl.h"

#include "ui/widgets/ListColumns.h"
#include "ui/widgets/ListSortKey.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

// Cuts a heading too long for its section itself, a little short of the room the style leaves
// for the label: the header's own cut lets a heading that fits to the fraction of a pixel
// through, and a right-aligned one then loses its first letter to the section's edge.
class ElidingHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    // The heading as it would be drawn, for comparison with the full text.
    QString Shown(int logical) const {
        QStyleOptionHeader option;
        QHeaderView::initStyleOptionForIndex(&option, logical);
        return Elided(option, logical);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logical) const override {
        QHeaderView::initStyleOptionForIndex(option, logical);
        // Every section paint goes through here, so the drawn text is the cut one.
        option->text = Elided(*option, logical);
    }

private:
    QString Elided(const QStyleOptionHeader& section, int logical) const {
        QStyleOptionHeader option = section;
        // Measured against the section's current width rather than the rect it was given.
        option.rect = QRect(0, 0, sectionSize(logical), height());
        constexpr int kSparePx = 2;
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        const int room = std::max(0, label.width() - kSparePx);
        return fontMetrics().elidedText(option.text, Qt::ElideRight, room);
    }
};

// A merge sort on the row numbers: a comparison of mixed readings need not be a strict order,
// and this sort stays inside its arrays whatever the comparison answers.
void MergeSort(std::vector<int>& rows, const std::vector<ListSortKey>& keys, bool ascending) {
    std::vector<int> buffer(rows.size());
    // Ties answer false, so the left run's row goes first and equal keys keep their order.
    const auto before = [&](int a, int b) {
        int order = CompareSortKeys(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
        return ascending ? order < 0 : order > 0;
    };
    // Bottom-up: runs of width 1, 2, 4 … are merged pairwise into buffer, which each pass fills
    // completely before the swap; an empty or one-row list skips the loop. Three rows merge as
    // (0,1),(2), then (0 1, 2).
    for (size_t width = 1; width < rows.size(); width *= 2) {
        for (size_t left = 0; left < rows.size(); left += 2 * width) {
            size_t middle = std::min(left + width, rows.size());
            size_t right = std::min(left + 2 * width, rows.size());
            size_t i = left, j = middle, out = left;
            while (i < middle && j < right)
                buffer[out++] = before(rows[j], rows[i]) ? rows[j++] : rows[i++];
            while (i < middle)
                buffer[out++] = rows[i++];
            while (j < right)
                buffer[out++] = rows[j++];
        }
        rows.swap(buffer);
    }
}

} // namespace

CSortListCtrl::CSortListCtrl(QWidget* parent) : QTableWidget(parent) {
    // Set before any heading exists, so every section is drawn and measured by the cutting header.
    setHorizontalHeader(new ElidingHeader(Qt::Horizontal, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Lets a column narrow to 0, which a stored width of 0 needs.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CSortListCtrl::OnHeadingClicked);
}

// Creates the item on demand so callers always get one; an existing item comes back unchanged,
// colours and all.
QTableWidgetItem* CSortListCtrl::Cell(int item, int column) {
    QTableWidgetItem* cell = this->item(item, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setForeground(DefaultText());
        cell->setBackground(DefaultBackground());
        const auto at = static_cast<size_t>(column);
        // Only the horizontal part comes from the column; cells are always centred vertically.
        cell->setTextAlignment((at < alignments_.size() ? alignments_[at] : Qt::AlignLeft) |
                               Qt::AlignVCenter);
        setItem(item, column, cell);
    }
    return cell;
}

// Called after every change to texts or columns, since the rows may no longer be in order.
void CSortListCtrl::EndSortState() {
    sortColumn_ = -1;
    ascending_ = true;
}

int CSortListCtrl::InsertColumn(int index, const QString& heading, Qt::Alignment alignment,
                                int widthPx) {
    // An index past the end appends and a negative one inserts first; alignments_ grows before the
    // Cell loop below, which reads it.
    index = std::clamp(index, 0, columnCount());
    insertColumn(index);
    alignments_.insert(alignments_.begin() + index, alignment & Qt::AlignHorizontal_Mask);
    auto* header = new QTableWidgetItem(heading);
    header->setTextAlignment(alignments_[static_cast<size_t>(index)] | Qt::AlignVCenter);
    setHorizontalHeaderItem(index, header);
    // Negative widths become 0; widths_ grows here so FitColumns' length check passes.
    widths_.insert(widths_.begin() + index, std::max(0, widthPx));
    setColumnWidth(index, widths_[static_cast<size_t>(index)]);
    // Gives existing rows a cell in the new column.
    for (int row = 0; row < rowCount(); ++row)
        Cell(row, index);
    EndSortState();
    FitColumns();
    return index;
}

void CSortListCtrl::SetColumnWidthPx(int column, int widthPx) {
    if (column < 0 || column >= columnCount())
        return;
    widths_[static_cast<size_t>(column)] = std::max(0, widthPx);
    // While fitting is on, the stored width only feeds FitColumnWidths, and FitColumns sets the
    // shown width.
    if (!fit_)
        setColumnWidth(column, widths_[static_cast<size_t>(column)]);
    FitColumns();
}

void CSortListCtrl::SetFitColumns(bool fit) {
    fit_ = fit;
    // Turning fitting off restores every stored width.
    if (!fit_)
        for (int column = 0; column < columnCount(); ++column)
            setColumnWidth(column, widths_[static_cast<size_t>(column)]);
    FitColumns();
}

// The widest delegate size hint over all rows, plus 1 for the grid line when shown; an empty list
// gives 0, or 1 with the grid.
int CSortListCtrl::ContentWidth(int column) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex index = model()->index(row, column);
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return widest + (showGrid() ? 1 : 0);
}

void CSortListCtrl::FitColumns() {
    // Also asked while a column is being inserted or removed, before its width is known.
    if (fitting_ || widths_.size() != static_cast<size_t>(columnCount()))
        return;
    // Blocks re-entry while widths are being set, as a changed column width can resize the
    // viewport and come back here through viewportEvent.
    fitting_ = true;
    if (fit_) {
        std::vector<int> need(widths_.size(), 0);
        // A column stored at width 0 is not measured; its need stays 0.
        for (int column = 0; column < columnCount(); ++column)
            if (widths_[static_cast<size_t>(column)] > 0)
                need[static_cast<size_t>(column)] = ContentWidth(column);
        const std::vector<int> fitted = FitColumnWidths(widths_, need, viewport()->width());
        // Only columns whose width changes are resized.
        for (int column = 0; column < columnCount(); ++column)
            if (columnWidth(column) != fitted[static_cast<size_t>(column)])
                setColumnWidth(column, fitted[static_cast<size_t>(column)]);
    }
    for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* heading = horizontalHeaderItem(column)) {
            // A heading's tooltip holds its full text only while the header shows it cut.
            const bool cut = ShownHeading(column) != heading->text();
            heading->setToolTip(cut ? heading->text() : QString());
        }
    fitting_ = false;
}

QString CSortListCtrl::ShownHeading(int column) const {
    return static_cast<const ElidingHeader*>(horizontalHeader())->Shown(column);
}

bool CSortListCtrl::viewportEvent(QEvent* event) {
    const bool handled = QTableWidget::viewportEvent(event);
    // The vertical scroll bar coming or going changes the room the columns share.
    if (event->type() == QEvent::Resize)
        FitColumns();
    return handled;
}

bool CSortListCtrl::DeleteColumn(int index) {
    if (index < 0 || index >= columnCount())
        return false;
    // removeColumn runs while the parallel vectors are still one longer, so a FitColumns call
    // during it returns at the length check.
    removeColumn(index);
    alignments_.erase(alignments_.begin() + index);
    widths_.erase(widths_.begin() + index);
    EndSortState();
    return true;
}

int CSortListCtrl::InsertItem(int index, const QString& text) {
    index = std::clamp(index, 0, rowCount());
    insertRow(index);
    for (int column = 0; column < columnCount(); ++column)
        Cell(index, column);
    // The text goes to column 0; a list with no columns gets an empty row.
    if (columnCount() > 0)
        Cell(index, 0)->setText(text);
    EndSortState();
    return index;
}

bool CSortListCtrl::SetItemText(int item, int column, const QString& text) {
    // Out-of-range positions change nothing and create no cell.
    if (item < 0 || item >= rowCount() || column < 0 || column >= columnCount())
        return false;
    Cell(item, column)->setText(text);
    EndSortState();
    return true;
}

QString CSortListCtrl::ItemText(int item, int column) const {
    // Reads without creating a cell; a missing one reads as empty.
    const QTableWidgetItem* cell = this->item(item, column);
    return cell ? cell->text() : QString();
}

void CSortListCtrl::DeleteAllItems() {
    // Rows go, but columns, widths and the sort state stay.
    setRowCount(0);
}

void CSortListCtrl::SetCellBackground(int item, int column, const QColor& colour, bool redraw) {
    const QColor background = colour.isValid() ? colour : DefaultBackground();
    // A negative or out-of-range row or column means all of them: row -1 with column 2 colours
    // column 2 of every row. An invalid colour restores the default.
    const bool allItems = item < 0 || item >= rowCount();
    const bool allColumns = column < 0 || column >= columnCount();
    for (int row = allItems ? 0 : item; row < (allItems ? rowCount() : item + 1); ++row)
        for (int col = allColumns ? 0 : column; col < (allColumns ? columnCount() : column + 1);
             ++col)
            Cell(row, col)->setBackground(background);
    if (redraw)
        viewport()->update();
}

void CSortListCtrl::SetCellTextColor(int item, int column, const QColor& colour, bool redraw) {
    const QColor text = colour.isValid() ? colour : DefaultText();
    const bool allItems = item < 0 || item >= rowCount();
    const bool allColumns = column < 0 || column >= columnCount();
    for (int row = allItems ? 0 : item; row < (allItems ? rowCount() : item + 1); ++row)
        for (int col = allColumns ? 0 : column; col < (allColumns ? columnCount() : column + 1);
             ++col)
            Cell(row, col)->setForeground(text);
    if (redraw)
        viewport()->update();
}

QColor CSortListCtrl::CellBackground(int item, int column) const {
    const QTableWidgetItem* cell = this->item(item, column);
    // A missing cell gives an invalid colour.
    return cell ? cell->background().color() : QColor();
}

QColor CSortListCtrl::CellTextColor(int item, int column) const {
    const QTableWidgetItem* cell = this->item(item, column);
    return cell ? cell->foreground().color() : QColor();
}

void CSortListCtrl::SetGridLines(bool on) {
    setShowGrid(on);
}

std::vector<int> CSortListCtrl::SelectedItems() const {
    std::vector<int> rows;
    // Rows whose every column is selected, sorted so SortByColumn can binary_search them.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CSortListCtrl::OnHeadingClicked(int column) {
    // Ignores clicks on a hidden or unclickable header.
    if (horizontalHeader()->isHidden() || !horizontalHeader()->sectionsClickable())
        return;
    SortByColumn(column);
}

void CSortListCtrl::SortByColumn(int column) {
    if (column < 0 || column >= columnCount())
        return;
    // The same column while ascending turns to descending; every other case, including a new
    // column, sorts ascending.
    ascending_ = !(column == sortColumn_ && ascending_);
    sortColumn_ = column;

    const int rows = rowCount();
    const int columns = columnCount();
    std::vector<ListSortKey> keys;
    keys.reserve(static_cast<size_t>(rows));
    // One key per row, indexed by the row's position before the sort.
    for (int row = 0; row < rows; ++row)
        keys.push_back(ListSortKey::Of(ItemText(row, column)));
    std::vector<int> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        order[static_cast<size_t>(row)] = row;
    MergeSort(order, keys, ascending_);

    // Rows move whole: texts, colours, selection and the current row.
    const std::vector<int> selected = SelectedItems();
    const int current = currentRow();
    const int currentCol = std::max(0, currentColumn());
    std::vector<QTableWidgetItem*> cells(static_cast<size_t>(rows) * columns);
    // takeItem detaches each item without deleting it, and setItem below gives it back to the
    // table at its new row.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            cells[static_cast<size_t>(row) * columns + col] = takeItem(row, col);
    QItemSelection selection;
    int newCurrent = -1;
    for (int to = 0; to < rows; ++to) {
        // order[to] is the old row that moves to row to: order [2, 0, 1] puts old row 2 first.
        const int from = order[static_cast<size_t>(to)];
        for (int col = 0; col < columns; ++col)
            setItem(to, col, cells[static_cast<size_t>(from) * columns + col]);
        if (from == current)
            newCurrent = to;
        // Selecting column 0 is enough, since the Rows flag below widens it to the whole row.
        if (std::binary_search(selected.begin(), selected.end(), from))
            selection.select(model()->index(to, 0), model()->index(to, 0));
    }
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without disturbing the rebuilt selection; it keeps its
    // column, or 0 if there was none, and with no current row none is set.
    if (newCurrent >= 0)
        selectionModel()->setCurrentIndex(model()->index(newCurrent, currentCol),
                                          QItemSelectionModel::NoUpdate);
}

int CSortListCtrl::CompareTexts(const QString& a, const QString& b) {
    // Compares with the same keys the sort uses, so callers order texts as the list does.
    return CompareSortKeys(ListSortKey::Of(a), ListSortKey::Of(b));
}
