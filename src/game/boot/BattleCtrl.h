#pragma once

#include "game/foundation/SceneSingleton.h"

// The game's one per-frame step of the economy (ModelFrame::Step: boost timers in every state, the factories
// while the battle state is Game) and its start-of-play sequence.
class BattleCtrl : public SceneSingleton<BattleCtrl> {
public:
    void Init() {}
    void InitMsg() {}
    void ClearMsg() {}
    // Starts the play-time counter, the camera, the factory scene and the offline reckoning, in that order.
    void StartBattle();
    // A run that plays the economy alone (the balance simulator) builds no camera and no factory scene; the
    // economy's steps and their order are the same either way.
    static void PlayWithoutScene(bool on) { s_withoutScene = on; }
    void Update() override;

private:
    static inline bool s_withoutScene = false;
};
