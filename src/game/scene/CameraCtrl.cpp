/*
 * Steers a vertical camera through an aim: input and messages move targetPos.y and Update eases
 * the transform towards it, while Rest sets aim and transform at once. The other heights derive
 * from defaultPos, read in Init, and from highest, which GetHighest recounts from the current
 * factory. Init must run first, since Update does nothing before it and the message handlers are
 * registered there. ClearMsg undoes that registration when the component is destroyed.
 */
#include "game/scene/CameraCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/motion/SmoothDamp.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/foundation/Send.h"
#include "game/foundation/SettingsMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/RayButtonProxy.h"
#include "game/scene/SceneHooks.h"

float CameraCtrl::FieldOfViewFor(float aspect) {
    if (aspect > 0.7f) return 18.0f;
    if (aspect > 0.5f) return 23.0f;
    return 28.0f;
}

void CameraCtrl::Init() {
    isInit = true;
    m_camera = gameObject().GetComponent<engine::Camera>();
    if (m_camera) m_camera->SetFieldOfView(FieldOfViewFor(engine::Screen::aspect()));
    // The placed position has to be read before GetHighest and Rest, which build on it; on a tall
    // tower Rest then moves the transform away from it.
    defaultPos = targetPos = lastPos = transform().position();
    velocity = glm::vec3(0.0f);
    GetHighest();
    Rest();
    InitMsg();
}

float CameraCtrl::RestY() const {
    // With the ground at 0, no built floor gives max(0, -1) = 0, and two floors of 3.7 give max(0,
    // 6.4) = 6.4.
    return std::max(defaultPos.y, highest - kOfferLead);
}

void CameraCtrl::Rest() {
    targetPos = lastPos = glm::vec3(defaultPos.x, RestY(), defaultPos.z);
    velocity = glm::vec3(0.0f);
    transform().SetPosition(targetPos);
}

void CameraCtrl::InitMsg() {
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&CameraCtrl::FactoryChange>(this));
    Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack::Of<&CameraCtrl::FloorUnlock>(this));
    Send::RegisterMsg(SendType::CameraToLastLockFloor,
                      BroadcastCallBack::Of<&CameraCtrl::CameraToLastLockFloor>(this));
}

void CameraCtrl::ClearMsg() {
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&CameraCtrl::FactoryChange>(this));
    Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack::Of<&CameraCtrl::FloorUnlock>(this));
    Send::UnregisterMsg(SendType::CameraToLastLockFloor,
                        BroadcastCallBack::Of<&CameraCtrl::CameraToLastLockFloor>(this));
}

void CameraCtrl::FactoryChange(const MsgArgs&) {
    GetHighest();
    Rest();
}

void CameraCtrl::FloorUnlock(const MsgArgs&) {
    // A camera at rest keeps the offer in view: it glides up with the new floor. One the player moved
    // stays where it was put.
    const bool resting = std::abs(targetPos.y - RestY()) < 1e-3f;
    // The resting test has to come before this, as RestY follows highest. Only the aim moves
    // afterwards, so Update makes the glide.
    GetHighest();
    if (resting) targetPos.y = RestY();
}

void CameraCtrl::CameraToLastLockFloor(const MsgArgs&) {
    targetPos.y = highest;
}

// Counts floors up to the first one with level 0 or less, so a built floor after a gap would not
// count. Without a current factory the old height stays.
void CameraCtrl::GetHighest() {
    const FactoryInfo* factory = FactoryMgr::Instance().CurFactory();
    if (!factory) return;
    int count = 0;
    for (const auto& [id, floor] : factory->floorDic) {
        if (floor->Lv() <= 0) break;
        ++count;
    }
    highest = defaultPos.y + perFloorHeight * static_cast<float>(count);
}

bool CameraCtrl::ClosestLast() const {
    return highest - targetPos.y <= 2.0f * perFloorHeight;
}

bool CameraCtrl::CanCtrl() const {
    return SceneHooks::OpenWindowCount() < 3;
}

RayButtonProxy* CameraCtrl::GetRayButton() const {
    if (!m_camera) return nullptr;
    engine::PhysicsWorld* world = engine::PhysicsWorld::For(scene());
    if (!world) return nullptr;
    const glm::vec2 pointer = engine::Input::pointerPosition();
    const glm::vec3 from = m_camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    const glm::vec3 to = m_camera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f});
    // Two points at depths 0 and 10 under the pointer give the ray its direction; it reaches 50
    // units and tests only the button layer.
    engine::Ray ray{from, glm::normalize(to - from)};
    engine::RaycastHit hit;
    if (!world->Raycast(ray, 50.0f, engine::Layers::Mask(RayButtonProxy::kLayer), hit)) return nullptr;
    return hit.gameObject ? hit.gameObject->GetComponent<RayButtonProxy>() : nullptr;
}

void CameraCtrl::Update() {
    // With three windows open the whole update stops, smoothing included, so a glide waits until
    // one closes.
    if (!isInit || !CanCtrl()) return;
    if (engine::Input::GetPointerDown()) {
        firstInputPos = engine::Input::pointerPosition();
        lastPos = targetPos;
        clickRayBtn = GetRayButton();
    }
    if (engine::Input::GetPointer()) {
        inputPos = engine::Input::pointerPosition();
        const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
        // The drag is measured from the aim at press time: on a screen 1000 high, a pointer y rise
        // of 300 lowers the aim by 6 units. The max keeps the upper bound from falling below the
        // lower one, which std::clamp forbids.
        targetPos.y = std::clamp(lastPos.y + (inputPos.y - firstInputPos.y) / screenHeight * -20.0f,
                                 defaultPos.y, std::max(defaultPos.y, highest));
    }
    // The wheel or a trackpad moves the aim half a floor a line, up the tower for a turn up.
    if (const float lines = engine::Input::wheel(); lines != 0.0f && !engine::Input::GetPointer()) {
        targetPos.y = std::clamp(targetPos.y + lines * 0.5f * perFloorHeight, defaultPos.y,
                                 std::max(defaultPos.y, highest));
    }
    if (engine::Input::GetPointerUp() && clickRayBtn) {
        RayButtonProxy* released = GetRayButton();
        RayButtonProxy* pressed = clickRayBtn;
        clickRayBtn = nullptr;
        if (released == pressed) pressed->OnClick();
    }
    glm::vec3 current = transform().position();
    if (SettingsMgr::Instance().ReducedMotion()) {
        // Cuts instead of glides.
        current = targetPos;
        // A leftover speed would otherwise carry into the first smoothed frame once the setting is
        // turned off.
        velocity = glm::vec3(0.0f);
    } else {
        current = engine::SmoothDamp(current, targetPos, velocity, smoothTime, engine::Time::deltaTime());
    }
    transform().SetPosition(current);
}
