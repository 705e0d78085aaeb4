/*
 * Derives world placement from local values along the parent chain and turns world values given by
 * callers back into local ones. The world matrix and world rotation are cached lazily, and working
 * one out fills the same cache in the ancestors. The local setters go through Changed, which marks
 * both caches stale here and below.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Column vectors are multiplied on the right, so a point is scaled first, then rotated, then
    // moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (m_worldStale) {
        const Transform* p = parent();
        m_world = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        m_worldStale = false;
    }
    return m_world;
}

// Both flags must be stale to stop, because each cache is refreshed separately: if only rotation()
// was read since the last change, a child may still hold a fresh rotation.
void Transform::Changed() {
    // Stale here means stale below: whatever was worked out below since was worked out from this.
    if (m_worldStale && m_rotationStale) return;
    m_worldStale = true;
    m_rotationStale = true;
    for (size_t i = 0; i < m_owner.childCount(); ++i)
        m_owner.GetChild(i)->transform().Changed();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (m_rotationStale) {
        const Transform* p = parent();
        m_worldRotation = p ? p->rotation() * m_localRotation : m_localRotation;
        m_rotationStale = false;
    }
    return m_worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // World values must be read before Reparent, since afterwards they follow from the new parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    m_owner.Reparent(newParent ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Transform* p = parent();
    const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
    glm::vec3 scale;
    // World scale 3 under parent scale 2 gives local 1.5; an axis where the parent's scale is 0
    // gets 0 instead of a division by zero.
    for (int i = 0; i < 3; ++i)
        scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
    SetLocalScale(scale);
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz, read off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis and cannot be
    // told apart, so roll becomes 0 and yaw takes the whole turn. The switch comes at about 89.2
    // degrees.
    if (std::fabs(sinX) < 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition, so
        // this brings it back to 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

}  // namespace engine
