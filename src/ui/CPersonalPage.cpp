/*
 * Creates the personal information tab over its own background picture and keeps the program
 * context.
 */
#include "ui/CPersonalPage.h"

#include "app/Context.h"
#include "ui/Pictures.h"

CPersonalPage::CPersonalPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::PersonalBackground);
}

void CPersonalPage::OnPageMessage(PageMessage message) {
    (void)message;
}
