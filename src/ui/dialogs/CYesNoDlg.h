#pragma once

#include "ui/Pictures.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The program's own question box: a caption, a text, a question-mark picture, "&Yes" and "&No"
// (in the toolkit's language, as a standard message box's are).
// It stays on top and takes the focus; exec() gives 1 for Yes and 7 for No (closing the box
// counts as No).
class CYesNoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kYes = 1;
    static constexpr int kNo = 7;
    static constexpr int kQuestionPicture = pictures::QuestionMark;

    CYesNoDlg(const QString& caption, const QString& text, QWidget* parent = nullptr);

    QString Text() const;
    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* text_;
    QString fullText_;
    QPushButton* yes_;
    QPushButton* no_;
};
