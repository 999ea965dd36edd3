#pragma once

#include "ui/widgets/CColorStatic.h"

// The status line's label: like CColorStatic, but always filled behind its text, with the
// button-face colour until told otherwise.
class CSolidStatic : public CColorStatic {
    Q_OBJECT
public:
    explicit CSolidStatic(QWidget* parent = nullptr);
    CSolidStatic(const QString& text, QWidget* parent = nullptr);
};
