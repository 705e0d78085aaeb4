#pragma once

#include "engine/ui/Image.h"
#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"

// Covers start-up: stays up at least limitTime seconds and until the managers are ready, then switches the
// game to its main state, once per opening.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    float curTime = 0.0f;
    float limitTime = 3.0f;
    bool complete = false;
    bool outTime = false;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void OnLoadingProgress(const MsgArgs& objs);
    void RefreshJson(const MsgArgs& objs);

private:
    engine::Image* m_progress = nullptr;  // "Root/Progress/Fill"; fills over the minimum time
};
