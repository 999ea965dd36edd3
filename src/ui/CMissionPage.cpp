/*
 * Creates the mission tab over its own mission background picture and keeps the program context.
 */
#include "ui/CMissionPage.h"

#include "app/Context.h"
#include "ui/Pictures.h"

CMissionPage::CMissionPage(Context& ctx, QWidget* parent) : CPageDlg(parent), ctx_(ctx) {
    LoadBackground(pictures::MissionBackground);
}

void CMissionPage::OnPageMessage(PageMessage message) {
    (void)message;
}
