/*
 * Creates the user options tab over the shared page background and keeps the program context.
 */
#include "ui/COptionsPage.h"

#include "app/Context.h"
#include "ui/Pictures.h"

COptionsPage::COptionsPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::PageBackground);
}

void COptionsPage::OnPageMessage(PageMessage message) {
    (void)message;
}
