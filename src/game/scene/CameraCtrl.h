#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/SceneSingleton.h"

class RayButtonProxy;
namespace engine {
class Camera;
}

// The scene camera: it moves only vertically, dragged between the ground floor and the top of the built
// floors with smoothing, glides to the top on request and snaps back to its rest on a factory switch. At rest
// it shows the top of the tower, so the next floor's offer stands whole below the currency bar; it rises
// with the tower as floors are built while it rests. A tap that starts and ends over the same world button
// clicks it.
class CameraCtrl : public SceneSingleton<CameraCtrl> {
public:
    // How far (world units) the offer may rise above where a bare factory shows it and still stand whole
    // below the currency bar. The picture is always 9:16, so this holds for every window.
    static constexpr float kOfferLead = 1.0f;

    engine::Camera* m_camera = nullptr;
    glm::vec2 firstInputPos{0.0f};
    glm::vec2 inputPos{0.0f};
    glm::vec3 defaultPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float perFloorHeight = 3.7f;
    float highest = 0.0f;
    glm::vec3 velocity{0.0f};
    float smoothTime = 0.2f;
    bool isInit = false;
    RayButtonProxy* clickRayBtn = nullptr;

    // Field of view for a screen aspect (width / height).
    static float FieldOfViewFor(float aspect);

    void Init();
    void InitMsg();
    void ClearMsg();
    void OnDestroy() override { ClearMsg(); }

    void FactoryChange(const MsgArgs& objs);
    void FloorUnlock(const MsgArgs& objs);
    void CameraToLastLockFloor(const MsgArgs& objs);

    void GetHighest();
    // The rest height: the ground floor's (defaultPos) until the tower is too tall for it to show the
    // offer, then as low as still shows it.
    float RestY() const;
    bool ClosestLast() const;
    bool CanCtrl() const;
    RayButtonProxy* GetRayButton() const;
    void Update() override;

private:
    // Snaps the camera to its rest, without smoothing.
    void Rest();
};
