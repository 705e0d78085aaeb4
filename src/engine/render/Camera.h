#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+Z, y up, left-handed as the transforms are).
// Screen points are in pixels of Screen, origin bottom-left; a screen point's z is the distance in front of
// the camera along its forward axis.
class Camera : public Component {
public:
    // The first enabled, active camera marked main (cameras are marked main unless told otherwise); nullptr
    // when there is none.
    static Camera* main();

    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    float farClipPlane() const { return m_far; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        m_near = nearPlane;
        m_far = farPlane;
    }
    bool isMain() const { return m_isMain; }
    void SetMain(bool value) { m_isMain = value; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color color) { m_background = color; }
    // A camera over the interface draws after the screen canvases, on top of them (a model shown inside a
    // window); the others draw the world behind them.
    bool overInterface() const { return m_overInterface; }
    void SetOverInterface(bool value) { m_overInterface = value; }
    // Layers drawn by this camera, as a bit mask (all by default).
    unsigned cullingMask() const { return m_cullingMask; }
    void SetCullingMask(unsigned mask) { m_cullingMask = mask; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;  // depth in OpenGL's -1..1 range

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    bool m_isMain = true;
    bool m_overInterface = false;
    Color m_background{0.43f, 0.78f, 0.96f, 1.0f};
    unsigned m_cullingMask = 0xFFFFFFFFu;
};

}  // namespace engine
