#pragma once

#include "game/foundation/Singleton.h"

// The score of a run and the best score (persisted under the task type's name "BestScore").
class ScoreMgr : public Singleton<ScoreMgr> {
public:
    void Init();
    void Clear() {}

    int Score() const { return m_score; }
    // A new best is written first; then ScoreChange (change, score).
    void SetScore(int value);
    int BestScore() const { return m_bestScore; }
    // Persists and sends TaskValueChange (BestScore).
    void SetBestScore(int value);

private:
    int m_score = 0;
    int m_bestScore = 0;
};
