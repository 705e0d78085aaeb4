/*
 * Shows one earned amount for a fixed time and then makes itself available again. Use fills the
 * text and starts the countdown, and Update hides the label and sets canUse, which FloorView
 * checks when it looks for a free label. Recycle instead gives the object back to the pool.
 */
#include "game/scene/FxEarnProxy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/model/BoostMgr.h"

void FxEarnProxy::Init() {
    animEarn = gameObject().GetComponent<engine::Animator>();
    txtEarn = Util::GetChildControl<engine::TextMesh>(this, "Text (TMP)");
    m_shadow = Util::GetChildControl<engine::TextMesh>(this, "Text (TMP)/shadow");
}

void FxEarnProxy::Use(double gain) {
    canUse = false;
    // A reused label has already played its animation, so it is restarted here.
    if (animEarn) animEarn->Rebind();
    if (txtEarn) {
        std::string text = "+" + AcNumMgr::Instance().ACNumToRound(gain, 3);
        const float mul = BoostMgr::Instance().totalMul;
        // A multiplier of 1 or less changes nothing worth showing and gets no second line.
        if (mul > 1.0f) text += "\nx" + NumberFormat::General(mul);
        // The dark copy behind it keeps the number readable on light walls.
        if (m_shadow) m_shadow->text = text;
        // Moved only after the shadow has taken its copy, since the string's content is gone
        // afterwards.
        txtEarn->text = std::move(text);
    }
    m_left = kShowTime;
    gameObject().SetActive(true);
}

void FxEarnProxy::Update() {
    if (canUse) return;
    m_left -= engine::Time::deltaTime();
    if (m_left > 0.0f) return;
    canUse = true;
    gameObject().SetActive(false);
}

void FxEarnProxy::Recycle() {
    m_left = 0.0f;
    canUse = true;
    ObjectPool::Instance().Recycle(&gameObject(), false);
}
