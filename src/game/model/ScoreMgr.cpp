/*
 * Keeps the current score in memory and the best one in the save, announcing changes as messages.
 */
#include "game/model/ScoreMgr.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefEnums.h"

void ScoreMgr::Init() {
    m_bestScore = LocalSave::ReadInt(SaveKeys::TaskValue, EnumName(TaskType::BestScore));
}

void ScoreMgr::SetScore(int value) {
    const int old = m_score;
    m_score = value;
    // An equal score stores nothing; a new best is saved and announced before ScoreChange goes
    // out.
    if (value > m_bestScore) SetBestScore(value);
    Send::SendMsg(SendType::ScoreChange, value - old, value);
}

void ScoreMgr::SetBestScore(int value) {
    m_bestScore = value;
    LocalSave::SetInt(TaskType::BestScore, value);
    Send::SendMsg(SendType::TaskValueChange, TaskType::BestScore);
}
