#pragma once

#include <QIcon>
#include <QLabel>
#include <optional>

// A label that paints its own text over the page picture: transparent while its background
// colour is 0 (black), filled behind the text with any other colour. A horizontally centred or
// right label keeps that alignment; a vertically centred one is one line, any other wraps
// between words (at blanks and after the marks that end a Chinese or Japanese phrase).
class CColorStatic : public QLabel {
    Q_OBJECT
public:
    explicit CColorStatic(QWidget* parent = nullptr);
    CColorStatic(const QString& text, QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour, bool redraw = true);
    QColor TextColor() const { return textColour_; }
    void SetBackgroundColor(const QColor& colour, bool redraw = true);
    QColor BackgroundColor() const { return background_; }
    bool IsOpaque() const;
    // The own font at weight 700 or 400, keeping the face and size it has.
    void SetBold(bool bold, bool redraw = true);
    // The own font: that face (cut to 31 characters), or the label's font when empty, at
    // `points` converted to pixels for the display.
    void SetFont(const QString& faceName, int points, bool redraw = true);
    // Made anew from what was set, so it follows the application font (and its language).
    QFont OwnFont() const;
    // The text is drawn inside the contents margins (none at first).
    // Vertically centred: one line; any other alignment wraps its text.
    bool Wraps() const { return !(alignment() & Qt::AlignVCenter); }
    // A wrapping label whose text does not fit its box draws it smaller, down to
    // `smallestPoints`; 0 (at first) keeps the size.
    void SetShrinkToFit(int smallestPoints);
    // The font and the lines the text is drawn with.
    QFont DrawnFont() const;
    QStringList DrawnLines() const;
    // The room the text needs in the own font, on one line.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void SetTextOffset(int x, int y);
    // An icon set is drawn centred instead of the text; a null icon shows the text again.
    void SetIcon(const QIcon& icon);

protected:
    CColorStatic(bool alwaysOpaque, const QString& text, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw(bool redraw);
    // How the text is drawn: the alignment, and one line or wrapped.
    int TextFlags() const;
    // The lines of a wrapping label's text in `font`, within the width it has.
    QStringList LinesIn(const QFont& font) const;

    bool alwaysOpaque_ = false;
    QColor textColour_;
    QColor background_{0, 0, 0};
    QString faceName_; // empty: the label's own font
    int points_ = 0;   // 0: the size of the font it starts from
    int smallestPoints_ = 0;
    std::optional<bool> bold_;
    int offsetX_ = 0;
    int offsetY_ = 0;
    QIcon icon_;
};
