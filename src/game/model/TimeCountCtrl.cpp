/*
 * Adds up frame time while income is not zero and turns every 60 seconds reached into one stored
 * minute, one PlayTime step and one log line. Init has to run before Update, or counting starts
 * from 0 and overwrites the stored minutes.
 */
#include "game/model/TimeCountCtrl.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefEnums.h"

void TimeCountCtrl::Init() {
    m_countMinute = LocalSave::ReadInt(SaveKeys::CountMinute, SaveKeys::CountMinute.pattern);
    m_countDay = LocalSave::ReadInt(SaveKeys::CountDay, SaveKeys::CountDay.pattern);
}

void TimeCountCtrl::SetCountDay(int32_t value) {
    m_countDay = value;
    LocalSave::SetInt(SaveKeys::CountDay.pattern, value);
}

void TimeCountCtrl::SetCountMinute(int32_t value) {
    m_countMinute = value;
    LocalSave::SetInt(SaveKeys::CountMinute.pattern, value);
}

void TimeCountCtrl::Update() {
    // Partial progress survives a pause: 40 seconds gathered before income drops to 0 still count
    // when it returns.
    if (FactoryMgr::Instance().secondIncome == 0.0) return;
    countTime += engine::Time::deltaTime();
    if (countTime < 60.0f) return;
    // The excess over the minute is dropped.
    countTime = 0.0f;
    // The minute and the missions' play-time progress are stored together.
    LocalSave::Step step;
    // Raised before LogEvent, which reports the new count.
    SetCountMinute(m_countMinute + 1);
    Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 1.0, int32_t{0});
    LogEvent();
}

void TimeCountCtrl::LogEvent() {
    engine::Log::Info("【log】day :{},minute : {}", m_countDay, m_countMinute);
    // Day 1, minute 7 sends minute:minute0007; minute 101, or any minute from day 2 on, is only
    // logged.
    if (m_countDay < minEventDays && m_countMinute <= maxEventMinute) {
        Analytics::Current().DesignEvent(fmt::format("minute:minute{:04d}", m_countMinute));
    }
}

std::map<std::string, int32_t> TimeCountCtrl::GetDateDic() const {
    return {{"day", m_countDay}, {"minute", m_countMinute}};
}
