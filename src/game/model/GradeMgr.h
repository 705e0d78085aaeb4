#pragma once

#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/Singleton.h"

// The player's grade and experience. Kept and persisted, though nothing in the game awards experience yet.
class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr int DefaultMaxExp = 100;
    static constexpr int GradeMaxExp = 100;

    void Init();
    void Clear() {}

    int CurGrade() const { return m_curGrade; }
    // Persists, recomputes the requirement, sends GradeChange (change, grade).
    void SetCurGrade(int value);
    int CurExp() const { return m_curExp; }
    // Reaching the requirement raises the grade by one; sends ExpChange (change, experience, requirement).
    void SetCurExp(int value);
    int MaxExp() const { return m_maxExp; }

    void OnExpAdd(const MsgArgs& objs);
    void MaxExpCalculation();

private:
    int m_curGrade = 1;
    int m_maxExp = DefaultMaxExp;
    int m_curExp = 0;
};
