#pragma once

#include <QColor>
#include <QWidget>

// Shows its text as seven-segment digits ("0"-"9", "-", ":"), drawn with lines whose
// thickness and length follow the control's height.
class CLedDigits : public QWidget {
    Q_OBJECT
public:
    explicit CLedDigits(QWidget* parent = nullptr);

    // An invalid colour stands for the system's button-face colour.
    void SetBackgroundColor(const QColor& colour);
    // An invalid colour stands for the system's button-text colour.
    void SetSegmentColor(const QColor& colour);
    void SetText(const QString& text);
    QString Text() const { return text_; }

    // Segment thickness t and length L for a control of this height.
    static int Thickness(int height);
    static int SegmentLength(int height);
    // Where the first character starts: every character counts 3t + L wide here.
    static int StartX(int width, int height, int characters);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCharacter(class QPainter& painter, QChar c, int x, int y, int t, int L) const;

    QString text_ = QStringLiteral("10:07");
    QColor background_{0, 0, 0};
    QColor segment_{0, 255, 0};
};
