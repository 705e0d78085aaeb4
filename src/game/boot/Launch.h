#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/SceneSingleton.h"

// The start-up behaviour of the first scene: prepares the process, loads the tables, initialises every
// manager in a fixed order, and saves on quit, on loss of focus and every ten seconds of real time. Quit and
// focus loss stamp the departure for the offline earnings first; regaining focus pays the time away.
class Launch : public SceneSingleton<Launch> {
public:
    static constexpr float kSaveInterval = 10.0f;  // seconds of unscaled time between two save steps

    bool init = false;  // true once InitLogic has finished; the loading window waits for it

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

    engine::Routine InitClient();
    void InitLogic();
    // Writes the factory pools and the boost timers' last-seen stamps (ModelFrame::Save).
    void SaveData();

private:
    // Quit and focus loss: the departure stamp, then the save step (ModelFrame::Leave).
    void Leave();

    float m_sinceSave = 0.0f;
};
