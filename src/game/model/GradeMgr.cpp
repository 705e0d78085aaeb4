/*
 * Raises the player's grade as experience arrives and announces both changes. The grade alone is
 * saved; experience restarts at 0 in Init.
 */
#include "game/model/GradeMgr.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"

void GradeMgr::Init() {
    m_curGrade = LocalSave::ReadInt(SaveKeys::Grade, SaveKeys::Grade.pattern);
    MaxExpCalculation();
    m_curExp = 0;
}

void GradeMgr::MaxExpCalculation() {
    m_maxExp = m_curGrade * GradeMaxExp + DefaultMaxExp;
}

void GradeMgr::SetCurGrade(int value) {
    const int old = m_curGrade;
    m_curGrade = value;
    LocalSave::SetInt(SaveKeys::Grade.pattern, value);
    MaxExpCalculation();
    Send::SendMsg(SendType::GradeChange, value - old, value);
}

void GradeMgr::SetCurExp(int value) {
    const int old = m_curExp;
    m_curExp = value;
    if (value >= m_maxExp) {
        // Subtracted before SetCurGrade raises m_maxExp. At grade 2 the requirement is 300, so 450
        // leaves 150 at grade 3.
        m_curExp = value - m_maxExp;
        SetCurGrade(m_curGrade + 1);
    }
    Send::SendMsg(SendType::ExpChange, value - old, m_curExp, m_maxExp);
}

void GradeMgr::OnExpAdd(const MsgArgs& objs) {
    SetCurExp(m_curExp + objs.Get<int32_t>(0));
}
