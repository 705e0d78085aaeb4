/*
 * Derives a day's claim state from SignMgr's stored day count and its dayInterval, so the interval
 * must be counted before an entry is built or refreshed.
 */
#include "game/model/SignInfo.h"

#include "game/model/SignMgr.h"
#include "game/refdata/RefSign.h"

SignInfo::SignInfo(const RefSign& _refSign) : refSign(_refSign) {
    Refresh();
}

void SignInfo::Refresh() {
    const SignMgr& sign = SignMgr::Instance();
    const int signDay = sign.SignDay();
    const int day = refSign.Day;
    // With 3 days claimed, days 1 to 3 are Signed, day 4 is CanSign if the interval is above 0,
    // and day 5 stays SignLock.
    if (day <= signDay) {
        signState = SignState::Signed;
    } else if (day == signDay + 1 && sign.dayInterval > 0) {
        signState = SignState::CanSign;
    } else {
        signState = SignState::SignLock;
    }
}
