/*
 * Builds the career page on its background picture; it accepts page messages and ignores them.
 */
#include "ui/CCareerPage.h"

#include "app/Context.h"
#include "ui/Pictures.h"

CCareerPage::CCareerPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::CareerBackground);
}

void CCareerPage::OnPageMessage(PageMessage message) {
    (void)message;
}
