#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/OrderedMap.h"
#include "game/foundation/SceneSingleton.h"

class FactoryInfo;
class FactoryView;
namespace engine {
class GameObject;
}

// Binds the economy to the 3D scene: one view per factory shown so far, only the current one visible; the
// model's messages become view updates; slides between neighbouring factories and the world portal.
class FactoryCtrl : public SceneSingleton<FactoryCtrl> {
public:
    std::map<int, FactoryView*> viewDic;
    bool inChange = false;
    static inline bool inPortal = false;
    std::map<std::string, engine::GameObject*, std::less<>> portalDic;

    void Init();
    void InitFactory();
    void InitMsg();
    void ClearMsg();
    void OnDestroy() override { ClearMsg(); }

    FactoryView* GetView(int _factoryID, FactoryInfo* _info = nullptr);
    FactoryView* CurView();
    void NextFactor(bool right);
    void ShowPortal();
    void SetPortal(std::string_view nameKey);
    void MoveComplete();
    // The portal object shown now, or nullptr.
    engine::GameObject* ActivePortal() const;

    void GoldChange(const MsgArgs& objs);
    void FloorUpgrade(const MsgArgs& objs);
    void ProductProgress(const MsgArgs& objs);
    void FloorAccChange(const MsgArgs& objs);
    void FloorEarn(const MsgArgs& objs);
    void FactoryCoinCollect(const MsgArgs& objs);
    void SpeedBoostOpen(const MsgArgs& objs);
    void WorldChange(const MsgArgs& objs);
    void PlayFloorAnim(const MsgArgs& objs);

private:
    static void SetFactoryCamera(bool on);
};
