/*
 * Constructs the factory dialog, keeping a reference to the shared context.
 */
#include "ui/CFactoryDlg.h"

#include "app/Context.h"

CFactoryDlg::CFactoryDlg(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {}
