/*
 * Creates the maintenance tab over the page background it shares with the report and options
 * pages, and keeps the program context.
 */
#include "ui/CMaintainPage.h"

#include "app/Context.h"
#include "ui/Pictures.h"

CMaintainPage::CMaintainPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::PageBackground);
}

void CMaintainPage::OnPageMessage(PageMessage message) {
    (void)message;
}
