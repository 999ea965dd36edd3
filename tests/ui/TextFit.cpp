/*
 * Finds texts that a window or chart cuts, for the UI tests. CutTexts runs CheckControl on the
 * window and on each of its visible descendants. CheckControl picks a size test by control type:
 * size against size hint, self-broken lines against the contents box, or WrapProblem for
 * word-wrapped labels. CheckOverlaps then compares the occupied rectangles of sibling controls.
 * CutChartTexts checks the label boxes a chart reports against the chart's rectangle and against
 * each other. Line formats every finding into one readable string, and nothing is kept between
 * calls.
 */
#include "ui/TextFit.h"

#include "ui/charts/ChartWidget.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CLedDigits.h"
#include "ui/widgets/CTextProgressCtrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTextLayout>

namespace {

// Chinese and Japanese write no blanks: a line may end after these marks, which close a phrase.
const QString kPhraseEnds = QStringLiteral("、。，．！？：；）」』】〕〉》");

// True when a line may begin at `position`: at either end of the text, next to a blank, or right
// after a phrase-ending mark. In "見つかりました。データ" the position after "。" passes, while a position
// between two other characters fails.
bool MayBreakBefore(const QString& text, int position) {
    if (position <= 0 || position >= text.size())
        return true;
    const QChar before = text[position - 1];
    const QChar at = text[position];
    return before.isSpace() || at.isSpace() || kPhraseEnds.contains(before);
}

// Formats one finding as class name, object name if there is one, quoted text and problem, e.g.
// `QLabel title "Steps": 40 x 12 px, needs 52 x 14`. An unnamed control gets no extra blank.
std::string Line(const QWidget& control, const QString& text, const QString& problem) {
    QString name = control.objectName().isEmpty() ? QString() : " " + control.objectName();
    return QString("%1%2 \"%3\": %4")
        .arg(control.metaObject()->className(), name, text, problem)
        .toStdString();
}

// Empty when `have` is at least `need` in both directions. A shortfall in either direction reports
// both sizes, so 40 x 12 against 52 x 14 reads "40 x 12 px, needs 52 x 14".
QString SizeProblem(QSize have, QSize need) {
    if (have.width() >= need.width() && have.height() >= need.height())
        return {};
    return QString("%1 x %2 px, needs %3 x %4")
        .arg(have.width())
        .arg(have.height())
        .arg(need.width())
        .arg(need.height());
}

// Tabs shrink or scroll once the strip is narrower than they need together.
void CheckTabs(const QTabBar& bar, std::vector<std::string>& problems) {
    // The bar's size hint is the width all its tabs want together. The finding quotes the last
    // tab's text.
    const int need = bar.sizeHint().width();
    if (need > bar.width())
        problems.push_back(
            Line(bar, bar.tabText(bar.count() - 1),
                 QString("the tabs need %1 px, the strip is %2 px").arg(need).arg(bar.width())));
}

// The box a label draws its text in.
QSize TextBox(const QLabel& label) {
    // contentsRect already leaves out the frame, and the label's margin is taken off each side
    // again. Contents of 100 x 30 with margin 2 give a box of 96 x 26.
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin).size();
}

// Lines a control breaks itself: each as wide as the box at most, all of them as tall.
QString LinesProblem(const QStringList& lines, const QFont& font, QSize box) {
    // Only the first line wider than the box is reported. Height is checked afterwards as line
    // count times the font's line height, so 3 lines of 15 px need a box at least 45 px tall.
    const QFontMetrics metrics(font);
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > box.width())
            return QString("the line \"%1\" of %2 px in %3 px")
                .arg(line)
                .arg(metrics.horizontalAdvance(line))
                .arg(box.width());
    if (lines.size() * metrics.height() > box.height())
        return QString("%1 lines of %2 px in %3 px")
            .arg(lines.size())
            .arg(metrics.height())
            .arg(box.height());
    return {};
}

// The branches are tried in this order and only the first matching type runs. Controls of no
// listed type are not checked at all.
void CheckControl(const QWidget& control, std::vector<std::string>& problems) {
    auto report = [&](const QString& text, const QString& problem) {
        if (!problem.isEmpty())
            problems.push_back(Line(control, text, problem));
    };
    if (const auto* tabs = qobject_cast<const QTabBar*>(&control)) {
        CheckTabs(*tabs, problems);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (!button->text().isEmpty())
            report(button->text(), SizeProblem(button->size(), button->sizeHint()));
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        // A group box is checked for width only: its title needs the minimum size hint's width,
        // and the zero height never fails.
        if (!group->title().isEmpty())
            report(group->title(),
                   SizeProblem(group->size(), QSize(group->minimumSizeHint().width(), 0)));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        // Combo boxes are checked against their full size hint even when they have no current
        // text.
        report(combo->currentText(), SizeProblem(combo->size(), combo->sizeHint()));
    } else if (const auto* own = qobject_cast<const CColorStatic*>(&control)) {
        if (own->text().isEmpty())
            return;
        // Vertically centred: one line; any other alignment wraps (see CColorStatic).
        if (own->alignment() & Qt::AlignVCenter)
            report(own->text(), SizeProblem(own->size(), own->sizeHint()));
        else
            report(own->text(),
                   LinesProblem(own->DrawnLines(), own->DrawnFont(), own->contentsRect().size()));
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // Labels that show a picture, or show nothing, are skipped.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        // Word-wrapped labels are laid out afresh in the box inside frame and margin. Other labels
        // must reach their size hint.
        if (label->wordWrap())
            report(label->text(), WrapProblem(label->text(), label->font(), TextBox(*label)));
        else
            report(label->text(), SizeProblem(label->size(), label->sizeHint()));
    } else if (const auto* led = qobject_cast<const CLedDigits*>(&control)) {
        // Every character counts 3t + L wide from the start; the segments reach 5t + 2L down
        // from the first row, with half the pen's width on either side.
        const int t = CLedDigits::Thickness(led->height());
        const int l = CLedDigits::SegmentLength(led->height());
        // With, say, t = 3 and L = 10, each of the 10 characters of "2017-10-31" needs 19 px, 190
        // px in all. The height needed is 1 + 15 + 20 + 3 = 39 px.
        const QSize need(static_cast<int>(led->Text().size()) * (3 * t + l), 1 + 5 * t + 2 * l + t);
        report(led->Text(), SizeProblem(led->size(), need));
    } else if (const auto* bar = qobject_cast<const CTextProgressCtrl*>(&control)) {
        // The shown text plus 2 px across, and one line's height, must fit in the bar.
        const QFontMetrics metrics(bar->font());
        const QString text = bar->ShownText();
        report(text, SizeProblem(bar->size(),
                                 QSize(metrics.horizontalAdvance(text) + 2, metrics.height())));
    }
}

// The part of its parent a control fills with what it shows: a radio button, check box or label
// only as far as its text reaches, any other control whole.
QRect Occupied(const QWidget& control) {
    const QRect whole = control.geometry();
    QSize used;
    Qt::Alignment align = Qt::AlignLeft;
    if (qobject_cast<const QRadioButton*>(&control) || qobject_cast<const QCheckBox*>(&control)) {
        used = control.sizeHint();
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A wrapping label, or one with a picture, fills its whole rectangle. A label with neither
        // text nor picture occupies nothing, and its empty rectangle keeps it out of every
        // overlap.
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return label->text().isEmpty() && label->pixmap().isNull() ? QRect() : whole;
        used = control.sizeHint();
        align = label->alignment();
    } else {
        return whole;
    }
    // The used width is capped at the geometry and then placed by alignment. In a rectangle at x
    // 100 and 30 wide, a text 20 px wide starts at 110 if right-aligned (129 + 1 - 20) and at 105
    // if centred.
    const int width = std::min(used.width(), whole.width());
    int left = whole.left();
    if (align & Qt::AlignRight)
        left = whole.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        left = whole.left() + (whole.width() - width) / 2;
    return QRect(left, whole.top(), width, whole.height());
}

// Group boxes and frames hold other controls; they overlap them by design.
bool Holds(const QWidget& control) {
    if (qobject_cast<const QGroupBox*>(&control))
        return true;
    // QLabel derives from QFrame in Qt, so labels are excepted here and still take part in overlap
    // checks.
    return qobject_cast<const QFrame*>(&control) && !qobject_cast<const QLabel*>(&control);
}

void CheckOverlaps(const QWidget& window, std::vector<std::string>& problems) {
    // The window and each of its descendants act once as a parent whose direct children are
    // compared. Geometries are in parent coordinates, so only siblings share them.
    std::vector<const QWidget*> parents{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        parents.push_back(child);
    for (const QWidget* parent : parents) {
        // Children of a parent hidden in the window are skipped. So are separate windows and the
        // controls Holds names.
        if (!parent->isVisibleTo(&window) && parent != &window)
            continue;
        std::vector<const QWidget*> shown;
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&window) && !child->isWindow() && !Holds(*child))
                shown.push_back(child);
        // Each unordered pair is compared once and reported under the earlier child.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const QRect a = Occupied(*shown[i]);
                const QRect b = Occupied(*shown[j]);
                if (!a.isEmpty() && !b.isEmpty() && a.intersects(b))
                    problems.push_back(Line(
                        *shown[i], shown[i]->property("text").toString(),
                        QString("overlaps %1 %2")
                            .arg(shown[j]->metaObject()->className(), shown[j]->objectName())));
            }
    }
}

} // namespace

QString WrapProblem(const QString& text, const QFont& font, QSize box) {
    QString shown = text;
    // QTextLayout ends a line at QChar::LineSeparator, so line feeds are turned into it to keep
    // the text's own breaks.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    // Breaking anywhere once a word does not fit lets an over-long word be split. MayBreakBefore
    // then reports that split.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    layout.beginLayout();
    int lines = 0;
    QString problem;
    // Lines keep being created after a problem is found, so `lines` counts the whole text. Only
    // the first problem is kept.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        ++lines;
        if (problem.isEmpty() && line.naturalTextWidth() > box.width())
            problem = QString("a line of %1 px in %2 px")
                          .arg(qCeil(line.naturalTextWidth()))
                          .arg(box.width());
        // Each line's start is checked. A Japanese sentence with no blank or closing mark, given
        // half its width, starts its second line inside a word.
        if (problem.isEmpty() && !MayBreakBefore(shown, line.textStart()))
            problem = QString("broken inside a word before \"%1\"")
                          .arg(shown.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    // Height is judged by the font's line height times the line count, not by the layout's own
    // line positions.
    if (problem.isEmpty() && lines * metrics.height() > box.height())
        problem = QString("%1 lines of %2 px in %3 px")
                      .arg(lines)
                      .arg(metrics.height())
                      .arg(box.height());
    return problem;
}

std::vector<std::string> CutTexts(const QWidget& window) {
    std::vector<std::string> problems;
    // The window itself is checked as well as its visible descendants, and overlap findings come
    // after all size findings.
    CheckControl(window, problems);
    for (const QWidget* control : window.findChildren<QWidget*>())
        if (control->isVisibleTo(&window))
            CheckControl(*control, problems);
    CheckOverlaps(window, problems);
    return problems;
}

std::vector<std::string> CutChartTexts(const ChartWidget& chart) {
    std::vector<std::string> problems;
    const auto& labels = chart.Labels();
    // A label whose box is not wholly inside the chart's rectangle is reported. So is each later
    // label that its box intersects, which reports a pair once, under the earlier label. Labels
    // with empty text are ignored on both sides.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].Text.isEmpty())
            continue;
        if (!chart.rect().contains(labels[i].Box))
            problems.push_back(Line(chart, labels[i].Text,
                                    QString("drawn at %1,%2 %3 x %4, outside the chart %5 x %6")
                                        .arg(labels[i].Box.x())
                                        .arg(labels[i].Box.y())
                                        .arg(labels[i].Box.width())
                                        .arg(labels[i].Box.height())
                                        .arg(chart.width())
                                        .arg(chart.height())));
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (!labels[j].Text.isEmpty() && labels[i].Box.intersects(labels[j].Box))
                problems.push_back(
                    Line(chart, labels[i].Text, "runs into \"" + labels[j].Text + "\""));
    }
    return problems;
}
