#include "game/model/SignMgr.h"

#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefSign.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of today's local date.
int64_t TodayLocalDay() {
    const int64_t local = TimeMgr::Instance().GetLocalSeconds();
    return local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
}

// The text of a local date's midnight ("3/9/2026 12:00:00 AM").
std::string MidnightText(int64_t localDay) {
    return DateTime::FormatEnUs(DateTime::CivilFromSeconds(localDay * kSecondsPerDay));
}

}  // namespace

void SignMgr::Init() {
    CountDayInterval();
    InitList();
}

void SignMgr::InitList() {
    signInfoList.clear();
    for (const auto& [day, row] : RefSign::cacheMap)
        signInfoList.push_back(std::make_unique<SignInfo>(*row));
}

void SignMgr::RefreshList() {
    CountDayInterval();
    for (const auto& info : signInfoList)
        info->Refresh();
}

bool SignMgr::HasCanSign() {
    RefreshList();
    for (const auto& info : signInfoList) {
        if (info->signState == SignState::CanSign) return true;
    }
    return false;
}

SignInfo* SignMgr::GetSignInfo(int day) const {
    for (const auto& info : signInfoList) {
        if (info->refSign.Day == day) return info.get();
    }
    return nullptr;
}

void SignMgr::TrySign(int day) {
    SignInfo* info = GetSignInfo(day);
    if (!info) {
        engine::Log::Error("signInfo is null:{}", day);
        return;
    }
    if (info->signState != SignState::CanSign) return;
    // The state was derived at the last refresh; if the clock has since gone back to the date of the last
    // claim (or before it), that day has been paid already.
    CountDayInterval();
    if (dayInterval <= 0) {
        engine::Log::Warning("sign-in of day {} refused: today is not later than {}", day, LastSignedTime());
        info->Refresh();
        return;
    }
    // The day count, the claim's date and the gift are stored together: never one without the others.
    LocalSave::Step step;
    SetSignDay(SignDay() + 1);
    SetLastSignedTime(MidnightText(TodayLocalDay()));
    CountDayInterval();
    info->Refresh();
    // Always cash, written straight to the wallet: a daily gift, not money earned.
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetGold(wallet.Gold() + static_cast<double>(info->refSign.RewardNum));
}

int SignMgr::SignDay() const {
    return LocalSave::ReadInt(SaveKeys::TaskValue, EnumName(TaskType::SignInDay));
}

void SignMgr::SetSignDay(int value) {
    LocalSave::SetInt(TaskType::SignInDay, value);
    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    Send::SendMsg(SendType::SignDayChange, int32_t{value});
}

std::string SignMgr::LastSignedTime() const {
    return LocalSave::ReadText(SaveKeys::LastSignedTime, SaveKeys::LastSignedTime.pattern)
        .value_or(MidnightText(TodayLocalDay() - 1));
}

void SignMgr::SetLastSignedTime(std::string_view value) {
    LocalSave::SetString(SaveKeys::LastSignedTime.pattern, value);
}

void SignMgr::CountDayInterval() {
    const std::string text = LastSignedTime();
    const std::optional<DateTime::Civil> last = DateTime::ParseEnUs(text);
    if (!last) {
        // Only this class writes the key; a text it cannot read must not block the ladder for good.
        engine::Log::Warning("{} \"{}\" is not a date; read as yesterday", SaveKeys::LastSignedTime.pattern,
                             text);
        dayInterval = 1;
        return;
    }
    // Whole calendar days: the stored text is a local midnight, so this is the whole-day difference.
    // A day far after today was claimed under a clock that ran ahead: it reads (and is kept) as today, so
    // that the next day can be claimed again.
    const int64_t today = TodayLocalDay();
    const int64_t stored = DateTime::DaysFromCivil(last->year, last->month, last->day) * kSecondsPerDay;
    const int64_t lastDay = LocalSave::TrustedStamp(SaveKeys::LastSignedTime.pattern, stored,
                                                    today * kSecondsPerDay, SaveKeys::LastSignedTime.lead) /
                            kSecondsPerDay;
    if (lastDay != stored / kSecondsPerDay) SetLastSignedTime(MidnightText(lastDay));
    dayInterval = static_cast<int>(today - lastDay);
}
