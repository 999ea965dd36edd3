#include "ui/widgets/CPageTabCtrl.h"

#include "app/AppSettings.h"
#include "ui/pages/CPageDlg.h"

#include <QMouseEvent>
#include <QPainter>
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
}

int CPageTabCtrl::AddPage(CPageDlg* page, const QString& title) {
    page->setParent(this); // a dialog placed here becomes a plain child widget
    page->hide();
    pages_.push_back(page);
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
    bar_->setCurrentIndex(index);
    target->show();
    shown_ = index;
}

void CPageTabCtrl::OnTabClicked() {
    const int target = bar_->currentIndex();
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
    Page(target)->show();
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
