#include "ui/widgets/CPageTabCtrl.h"

#include "app/AppSettings.h"
#include "ui/pages/CPageDlg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <functional>

namespace {

constexpr int kStripIndentPx = 2;

// The tab strip tells its owner of a mouse press once it has moved to the tab pressed.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTabBar::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }
};

} // namespace

CPageTabCtrl::CPageTabCtrl(QWidget* parent) : QWidget(parent) {
    auto* strip = new TabStrip(this);
    strip->setDrawBase(true);
    strip->setExpanding(false);
    strip->clicked = [this] { OnTabClicked(); };
    bar_ = strip;
    // A tab highlighted with the arrow keys shows its page, as a click does; the focus stays on
    // the strip, so the next arrow moves on.
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) { SwitchTo(index, false); });
    // Ctrl+Tab and Ctrl+Shift+Tab go round the pages from anywhere in the window.
    auto step = [this](const QKeySequence& keys, int by) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, by] {
            if (Count() > 0)
                SwitchTo(((shown_ + by) % Count() + Count()) % Count(), true);
        });
    };
    step(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    step(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1);
    step(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
}

int CPageTabCtrl::AddPage(CPageDlg* page, const QString& title) {
    page->setParent(this); // a dialog placed here becomes a plain child widget
    page->hide();
    pages_.push_back(page);
    QSignalBlocker quiet(bar_); // the first tab becomes current; ShowStartPage shows a page
    const int index = bar_->addTab(title);
    PlacePages();
    return index;
}

CPageDlg* CPageTabCtrl::Page(int index) const {
    return index >= 0 && index < Count() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void CPageTabCtrl::SetTabText(int index, const QString& text) {
    bar_->setTabText(index, text);
}

QString CPageTabCtrl::TabText(int index) const {
    return bar_->tabText(index);
}

QRect CPageTabCtrl::PageArea() const {
    QRect tab = bar_->count() > 0 ? bar_->tabRect(0).translated(bar_->pos())
                                  : QRect(0, 0, 0, bar_->sizeHint().height());
    const int tabBottom = tab.y() + tab.height(); // just below the tab
    return QRect(tab.left(), tabBottom + 1, width() - tab.left() - 1, height() - tabBottom - 2);
}

void CPageTabCtrl::PlacePages() {
    // The first tab stands a little in from the frame's left edge, and so do the pages.
    bar_->setGeometry(kStripIndentPx, 0, width() - 2 * kStripIndentPx, bar_->sizeHint().height());
    const QRect area = PageArea();
    for (CPageDlg* page : pages_)
        page->setGeometry(area);
}

void CPageTabCtrl::ShowStartPage(const AppSettings& settings) {
    PlacePages();
    const bool personalMissing =
        settings.Height <= 0 || settings.Weight_g <= 0 || settings.StepSize <= 0;
    if (personalMissing && Count() > kPersonalPage) {
        ShowPage(kPersonalPage);
        Page(kPersonalPage)->setFocus();
    } else {
        ShowPage(0);
    }
}

void CPageTabCtrl::ShowPage(int index) {
    CPageDlg* target = Page(index);
    if (target == nullptr)
        return;
    if (CPageDlg* shown = Page(shown_); shown != nullptr && shown != target)
        shown->hide();
    QSignalBlocker quiet(bar_);
    bar_->setCurrentIndex(index);
    target->show();
    shown_ = index;
}

void CPageTabCtrl::OnTabClicked() {
    SwitchTo(bar_->currentIndex(), true);
}

void CPageTabCtrl::SwitchTo(int target, bool focusPage) {
    if (Page(target) == nullptr)
        return;
    if (target != shown_) {
        if (CPageDlg* shown = Page(shown_)) {
            shown->hide();
            // Options changed on the last page take effect when the user leaves it.
            if (shown_ == Count() - 1)
                shown->OnPageMessage(PageMessage::Refresh);
        }
    }
    shown_ = target;
    if (bar_->currentIndex() != target) {
        QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(target);
    }
    Page(target)->show();
    if (focusPage)
        Page(target)->setFocus();
}

void CPageTabCtrl::SendPageMessage(PageMessage message) {
    if (message == PageMessage::CalendarPick) {
        if (CPageDlg* first = Page(0))
            first->OnPageMessage(PageMessage::Update);
        return;
    }
    for (CPageDlg* page : pages_)
        page->OnPageMessage(message);
}

void CPageTabCtrl::resizeEvent(QResizeEvent*) {
    PlacePages();
}

void CPageTabCtrl::paintEvent(QPaintEvent*) {
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, bar_->height() - 1, width(), height() - bar_->height() + 1);
    frame.tabBarSize = bar_->size();
    frame.shape = bar_->shape();
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
