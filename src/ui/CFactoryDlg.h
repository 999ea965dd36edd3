#pragma once

#include <QDialog>

struct Context;

// The factory setup: prepares one watch after another as service staff plug them in.
class CFactoryDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFactoryDlg(Context& ctx, QWidget* parent = nullptr);

private:
    Context& ctx_;
};
