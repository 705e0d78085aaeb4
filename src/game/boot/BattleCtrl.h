#pragma once

#include "game/foundation/SceneSingleton.h"

// Runs the factory model once per frame while the battle state is Game; the only place where it advances.
class BattleCtrl : public SceneSingleton<BattleCtrl> {
public:
    void Init() {}
    void InitMsg() {}
    void ClearMsg() {}
    // Starts the play-time counter, the camera, the factory scene and the offline reckoning, in that order.
    void StartBattle();
    void Update() override;

    // How often play started and how many frames advanced the model; the start-up tests read them.
    int battlesStarted() const { return m_battlesStarted; }
    long long modelFrames() const { return m_modelFrames; }

private:
    int m_battlesStarted = 0;
    long long m_modelFrames = 0;
};
