#include "ui/pages/CReportPage.h"

#include "analysis/Metrics.h"
#include "analysis/ReportExport.h"
#include "analysis/SleepCounts.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "data/CollectionWorkflow.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "ui/DialogUnits.h"
#include "ui/Pictures.h"
#include "ui/TextRoom.h"
#include "ui/charts/CCurveChart.h"
#include "ui/charts/ChartSetup.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CSortListCtrl.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kMsgProduct = 0;
constexpr int kMsgMonthReport = 5;
constexpr int kMsgWeekReport = 20;
constexpr int kMsgDayReport = 4;
constexpr int kMsgDelete = 147;
constexpr int kMsgSleep = 114;
constexpr int kMsgOutput = 165;
constexpr int kMsgConfirmDelete = 80;

constexpr int kStepsPerSecondColumn = 3;
constexpr int kSpeedColumn = 5;

struct ColumnLook {
    Qt::Alignment Alignment;
    int WidthPx;
};
constexpr ColumnLook kColumns[kReportColumns] = {
    {Qt::AlignHCenter, 45}, {Qt::AlignHCenter, 170}, {Qt::AlignRight, 80}, {Qt::AlignRight, 80},
    {Qt::AlignRight, 95},   {Qt::AlignRight, 100},   {Qt::AlignRight, 90},
};
const QColor kEvenRow{220, 200, 255};
const QColor kOddRow{220, 255, 200};

// The set row a list line shows, kept with the line so that sorting the list does not lose it.
constexpr int kSetRowRole = Qt::UserRole + 1;

} // namespace

CReportPage::CReportPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::PageBackground);
    // Drawn at the page's size: a 680 x 440 picture tiled on the taller page left a seam.
    SetBackgroundMode(Stretch);

    auto* placeholder = new QWidget(this);
    placeholder->setObjectName("1279");
    placeholder->setGeometry(DialogRect(5, 5, 440, 132));
    placeholder->hide();

    month_ = MakeControl<QRadioButton>(this, 1284, DialogRect(8, 142, 80, 10));
    week_ = MakeControl<QRadioButton>(this, 1285, DialogRect(92, 142, 80, 10));
    day_ = MakeControl<QRadioButton>(this, 1286, DialogRect(92, 142, 80, 10));
    // The week view is reached only through a stored ReportMode of 1.
    week_->hide();
    week_->setEnabled(false);
    views_ = new QButtonGroup(this);
    views_->addButton(month_, static_cast<int>(ReportView::Month));
    views_->addButton(week_, static_cast<int>(ReportView::Week));
    views_->addButton(day_, static_cast<int>(ReportView::Day));
    connect(views_, &QButtonGroup::idClicked, this, &CReportPage::ChooseView);

    delete_ = MakeControl<QPushButton>(this, 112, DialogRect(262, 140, 45, 14));
    sleep_ = MakeControl<QPushButton>(this, 2006, DialogRect(311, 140, 80, 14));
    output_ = MakeControl<QPushButton>(this, 2045, DialogRect(395, 140, 50, 14));
    connect(delete_, &QPushButton::clicked, this, &CReportPage::DeleteSelectedRow);
    connect(sleep_, &QPushButton::clicked, this, &CReportPage::OpenSleepAnalysis);
    connect(output_, &QPushButton::clicked, this, &CReportPage::Output);

    list_ = new CSortListCtrl(this);
    list_->setObjectName("1269");
    list_->setGeometry(DialogRect(5, 158, 440, 118));
    list_->SetGridLines(true);
    // The specified widths add up to the list's whole width: with the vertical scroll bar
    // they would need a horizontal one too, so the columns share what the list has.
    list_->SetFitColumns(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    MakeColumns();
    SetTexts();

    viewKind_ =
        static_cast<int>(ReportViewFromMode(ctx_.settingsFile.ReadInt(keys::ReportMode, 0)));
    ApplyModelAdjustments();

    set_.ClearCache();
    chart_ = new CCurveChart(this);
    chart_->Create(placeholder->geometry());
    // The view is computed when the page is first shown or a page message asks for it: the
    // calendar's date is not known yet while the main window is being built.
    views_->button(viewKind_)->setChecked(true);
}

void CReportPage::MarkStale() {
    set_.ClearCache();
    // The steps changed under the view shown (a reset, a collection): it is computed anew as
    // soon as the change is done, once, however many marks and updates came with it.
    stale_ = true;
    QTimer::singleShot(0, this, [this] {
        if (stale_ && shown_)
            Reload();
    });
}

void CReportPage::OnPageMessage(PageMessage message) {
    switch (message) {
    case PageMessage::Update:
    case PageMessage::Refresh:
        MakeColumns();
        SetTexts();
        ApplyModelAdjustments();
        Reload();
        break;
    case PageMessage::CalendarPick:
        // Free when the view for this date is already shown.
        if (set_.Compute(ctx_, viewKind_))
            ShowView();
        break;
    }
}

void CReportPage::showEvent(QShowEvent* event) {
    CPageDlg::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (set_.LastView().Kind < 0 && set_.Compute(ctx_, viewKind_))
            ShowView();
    }
}

void CReportPage::ChooseView(int viewKind) {
    viewKind_ = viewKind;
    if (QAbstractButton* radio = views_->button(viewKind))
        radio->setChecked(true);
    ctx_.settingsFile.WriteInt(keys::ReportMode, viewKind);
    if (set_.Compute(ctx_, viewKind_))
        ShowView();
}

void CReportPage::SetTexts() {
    Relabel(month_, Msg(ctx_, kMsgMonthReport));
    Relabel(week_, Msg(ctx_, kMsgWeekReport));
    Relabel(day_, Msg(ctx_, kMsgDayReport));
    Relabel(delete_, Msg(ctx_, kMsgDelete));
    Relabel(sleep_, Msg(ctx_, kMsgSleep));
    Relabel(output_, Msg(ctx_, kMsgOutput));
    PlaceViewRow();
}

void CReportPage::PlaceViewRow() {
    const int gap = DialogUnitsToPixelsX(4);
    PlaceInRow({month_, day_}, gap);
    PlaceInRow({month_, week_}, gap); // hidden, in the day button's place
    // The buttons keep the right end of the row and grow to the left.
    int edge = DesignedRect(*output_).right() + 1 + gap;
    for (QPushButton* button : {output_, sleep_, delete_}) {
        QRect place = DesignedRect(*button);
        const int width = std::max(place.width(), button->sizeHint().width());
        place.setLeft(std::min(place.left(), edge - gap - width));
        place.setWidth(width);
        FitTextAt(*button, place);
        edge = button->geometry().left();
    }
}

void CReportPage::MakeColumns() {
    const auto headings = ReportColumnHeaders(ctx_);
    const bool hideRates = UsesDistanceCalorieRule(ctx_.watch);
    // Made anew, every cell of the list would be measured again for each column.
    if (columnsMade_ && headings == headings_ && hideRates == rateColumnsHidden_)
        return;
    list_->DeleteAllItems();
    while (list_->columnCount() > 0)
        list_->DeleteColumn(0);
    for (int column = 0; column < kReportColumns; ++column)
        list_->InsertColumn(column, QString::fromStdU16String(headings[column]),
                            kColumns[column].Alignment, kColumns[column].WidthPx);
    // The RT7 and K9F keep no minute detail in their Pedo files: no rates.
    if (hideRates) {
        list_->SetColumnWidthPx(kStepsPerSecondColumn, 0);
        list_->SetColumnWidthPx(kSpeedColumn, 0);
    }
    headings_ = headings;
    rateColumnsHidden_ = hideRates;
    columnsMade_ = true;
}

// The RT7 and K9F keep no minute detail in their Pedo files: no day view (nor rates, which
// MakeColumns hides).
void CReportPage::ApplyModelAdjustments() {
    if (UsesDistanceCalorieRule(ctx_.watch)) {
        day_->hide();
        viewKind_ = static_cast<int>(ReportView::Month);
        month_->setChecked(true);
    } else {
        day_->show();
    }
}

void CReportPage::Reload() {
    stale_ = false;
    set_.ClearCache();
    set_.Compute(ctx_, viewKind_);
    ShowView();
}

void CReportPage::ShowView() {
    FillList();
    if (QAbstractButton* radio = views_->button(viewKind_))
        radio->setChecked(true);
    ShowReportChart(*chart_, ctx_, set_);
}

void CReportPage::FillList() {
    // Only what differs from the view is written: a collection changes a row or two, and the
    // list emptied, refilled and measured whole cost more than all the rest of an update.
    const auto& rows = set_.Rows();
    const int count = static_cast<int>(rows.size());
    // A sort moved the cells away from their rows: each row takes its own again.
    const bool sorted = list_->SortColumn() >= 0;
    std::vector<QString> texts;
    texts.reserve(rows.size() * kReportColumns);
    std::vector<bool> differs(rows.size(), sorted);
    const bool newCount = count != list_->rowCount();
    bool changed = sorted || newCount || list_->font() != fittedFont_;
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < kReportColumns; ++column) {
            texts.push_back(QString::fromStdString(rows[static_cast<size_t>(row)].Cells[column]));
            if (row >= list_->rowCount() || list_->item(row, column) == nullptr ||
                list_->ItemText(row, column) != texts.back()) {
                differs[static_cast<size_t>(row)] = true;
                changed = true;
            }
        }
    if (changed) {
        // Writing a cell ends the list's sort; with no rows to write, a row put in and taken out
        // again ends it, as making the columns anew did.
        if (sorted && count == 0)
            list_->InsertItem(0, QString());
        // Updates stay on: the list repaints the cells that changed, not all it shows.
        list_->setRowCount(count);
        for (int row = 0; row < count; ++row) {
            if (!differs[static_cast<size_t>(row)])
                continue;
            for (int column = 0; column < kReportColumns; ++column)
                list_->SetItemText(
                    row, column,
                    texts[static_cast<size_t>(row) * kReportColumns + static_cast<size_t>(column)]);
            list_->SetCellBackground(row, -1, row % 2 == 0 ? kEvenRow : kOddRow, false);
            if (QTableWidgetItem* first = list_->item(row, 0))
                first->setData(kSetRowRole, row);
        }
        // Laid out now, the scroll bar comes or goes with this event loop pass, as it did when
        // the columns were made anew on every update.
        if (newCount)
            list_->doItemsLayout();
        list_->FitColumns();
        fittedFont_ = list_->font();
    }
    // Filled anew, the list showed no selection, no current cell and its first row.
    list_->clearSelection();
    list_->selectionModel()->clearCurrentIndex();
    list_->scrollToTop();
}

void CReportPage::DeleteSelectedRow() {
    if (RefuseWhileCollecting(ctx_))
        return;
    const std::vector<int> selected = list_->SelectedItems();
    if (selected.empty())
        return;
    const int item = selected.front();
    const QTableWidgetItem* first = list_->item(item, 0);
    if (!first)
        return;
    const int setRow = first->data(kSetRowRole).toInt();
    if (!ctx_.appSettings.AutoConfirm) {
        const std::u16string question = FormatText(
            GetMsg(ctx_, msg::kDeleteRow), {Arg(item + 1), Arg(GetMsg(ctx_, kMsgConfirmDelete))});
        if (!ctx_.host.AskYesNo(GetMsg(ctx_, kMsgProduct), question))
            return;
    }
    // A missing month file leaves everything as it was; the view is read again either way. A
    // file that cannot be read or stored is said: the row would otherwise seem deleted.
    if (!ClearRowData(ctx_, set_, setRow))
        ctx_.host.ShowMessage(u"The steps of this row could not be deleted: its month file could "
                              u"not be read or written.");
    OnPageMessage(PageMessage::Refresh);
}

void CReportPage::OpenSleepAnalysis() {
    const SelectedDate& date = ctx_.selectedDate;
    // A month of counts is too large for the stack.
    auto counts = std::make_unique<MonthStepArray>();
    LoadSleepCounts(ctx_, date.Year, date.Month,
                    HeldMonthCounts{set_.HeldCounts(date.Year, date.Month), date.Year, date.Month},
                    *counts);
    CSleepDlg dialog(ctx_, *counts, date.Year, date.Month, date.Day, this);
    dialog.exec();
}

void CReportPage::Output() {
    // The box has said where the file went, or why there is none; the status line keeps the
    // place after the box is closed.
    if (auto path = ExportReport(ctx_, set_))
        ctx_.host.SetStatus(ExportedText(ctx_, *path));
}
