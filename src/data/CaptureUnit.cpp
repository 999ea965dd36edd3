#include "data/CaptureUnit.h"

#include "app/Context.h"
#include "platform/Host.h"

namespace {
constexpr int kMsgCollectionError = 79; // "### Data Collection Error ###"
}

CaptureUnit::CaptureUnit(Context& ctx)
    : ctx_(ctx), snapshot_(TakeCounterSnapshot(ctx.appSettings)), months_(ctx.work) {}

MonthStepArray* CaptureUnit::Month(int year, int month, MonthKind kind) {
    if (failed_)
        return nullptr;
    MonthStepArray* cells = months_.Get(year, month, kind);
    if (!cells)
        failed_ = true;
    return cells;
}

bool CaptureUnit::Store() {
    if (!failed_ && months_.Commit())
        return true;
    failed_ = true;
    Abandon();
    ctx_.host.ShowMessage(GetMsg(ctx_, kMsgCollectionError));
    return false;
}

void CaptureUnit::Abandon() {
    RestoreCounters(ctx_.appSettings, snapshot_);
}
