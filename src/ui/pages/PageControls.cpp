/*
 * Small helpers the pages share: catalog text as a QString, labels made through MakeControl, text
 * replacement that hides a control while its text and size change, label colouring, and the Qt
 * locale of a program language number.
 */
#include "ui/pages/PageControls.h"

#include "app/Context.h"
#include "ui/TextRoom.h"

#include <QAbstractButton>
#include <QLabel>

QString Msg(Context& ctx, int index) {
    return QString::fromUtf16(GetMsg(ctx, index));
}

QLabel* MakeLabel(QWidget* parent, int id, const QString& text, QRect where, Qt::Alignment align) {
    auto* label = MakeControl<QLabel>(parent, id, where);
    label->setText(text);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

namespace {

// Returns early when the text is unchanged, so neither the hide and show nor FitText runs.
// isVisibleTo on the parent records the control's own shown state even while the page is hidden,
// and setVisible restores it.
template <typename Control> void ReplaceText(Control* control, const QString& text) {
    if (control->text() == text)
        return;
    const bool visible = control->isVisibleTo(control->parentWidget());
    control->hide();
    control->setText(text);
    FitText(*control);
    control->setVisible(visible);
}

} // namespace

void Relabel(QAbstractButton* button, const QString& text) {
    ReplaceText(button, text);
}

void Relabel(QLabel* label, const QString& text) {
    ReplaceText(label, text);
}

void Paint(QLabel* label, const QColor& colour, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLocale ProgramLocale(int language) {
    static const QLocale::Language kLanguages[] = {
        QLocale::English, QLocale::Chinese, QLocale::Chinese,  QLocale::German,
        QLocale::French,  QLocale::Spanish, QLocale::Japanese, QLocale::Korean};
    static const QLocale::Territory kTerritories[] = {
        QLocale::UnitedStates, QLocale::Taiwan, QLocale::China, QLocale::Germany,
        QLocale::France,       QLocale::Spain,  QLocale::Japan, QLocale::SouthKorea};
    // For example, 9 or -1 falls back to 0, English for the United States. Both tables share one
    // index: 1 and 2 are both Chinese, each with a different territory.
    if (language < 0 || language > 7)
        language = 0;
    return QLocale(kLanguages[language], kTerritories[language]);
}
