#pragma once

#include <QColor>
#include <QWidget>

// A horizontal progress bar that paints itself: a filled and an empty part in colours of its
// own and a text centred over the whole bar, whose letters take the empty part's colour over
// the filled part and the filled part's colour over the empty part. Without a text of its own
// it shows its percentage.
class CTextProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget* parent = nullptr);

    // Returns the previous position; repaints at once only when the filled width changes.
    int SetPos(int position);
    int Pos() const { return position_; }
    void SetRange(int minimum, int maximum);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void ShowText(bool show);
    void SetBarColor(const QColor& colour);
    void SetBackgroundColor(const QColor& colour);
    void SetTextColor(const QColor& colour);        // over the empty part
    void SetTextOverBarColor(const QColor& colour); // over the filled part
    QColor BarColor() const { return barColour_; }
    QColor BackgroundColor() const { return backgroundColour_; }
    // The bar's own text; repaints when it changes. Empty shows the percentage.
    void SetText(const QString& text);
    QString Text() const { return text_; }
    // What the bar shows over itself now.
    QString ShownText() const;
    // Width in pixels of the filled part at the present position.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    int paintCount_ = 0; // paints made, for checking that needless repaints are left out

private:
    double Fraction() const;

    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
    bool showText_ = true;
    QString text_;
    QColor barColour_;
    QColor backgroundColour_;
    QColor textColour_;
    QColor textOverBarColour_;
    int drawnWidth_ = -1;
};
