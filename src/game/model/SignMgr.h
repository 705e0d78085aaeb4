#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/model/SignInfo.h"

// The daily sign-in ladder: the next day of the table can be claimed once per calendar day (local time),
// and each claim pays the day's cash. Missed days lose nothing; the ladder never resets.
class SignMgr : public Singleton<SignMgr> {
public:
    std::vector<std::unique_ptr<SignInfo>> signInfoList;  // one per table row, in table order
    // Local calendar days from the last claim to today; 0 or less while no claim is due.
    int dayInterval = 0;

    void Init();
    void Clear() {}
    void InitList();
    // Recomputes the day interval and every day's state.
    void RefreshList();
    bool HasCanSign();
    SignInfo* GetSignInfo(int day) const;
    // Claims the day if it was shown claimable and the date is still later than the last claim.
    void TrySign(int day);

    // Days claimed so far, under "SignInDay" (the task counter of that name).
    int SignDay() const;
    // Persists, then sends TaskValueChange (SignInDay) and SignDayChange (the new count).
    void SetSignDay(int value);
    // The local midnight of the last claim as "en-US" text; yesterday's midnight when nothing is stored.
    std::string LastSignedTime() const;
    void SetLastSignedTime(std::string_view value);

private:
    void CountDayInterval();
};
