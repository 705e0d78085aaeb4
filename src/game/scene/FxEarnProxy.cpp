#include "game/scene/FxEarnProxy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/CoDelegator.h"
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
    if (animEarn) animEarn->Rebind();
    if (txtEarn) {
        std::string text = "+" + AcNumMgr::Instance().ACNumToRound(gain, 3);
        const float mul = BoostMgr::Instance().totalMul;
        if (mul > 1.0f) text += "\nx" + NumberFormat::General(mul);
        // The dark copy behind it keeps the number readable on light walls.
        if (m_shadow) m_shadow->text = text;
        txtEarn->text = std::move(text);
    }
    gameObject().SetActive(true);
    CoDelegator::StopRoutine(m_coDelay);
    m_coDelay = CoDelegator::StartRoutine(CoHide(), "FxEarnHide");
}

engine::Routine FxEarnProxy::CoHide() {
    co_await engine::WaitForSeconds{kShowTime};
    canUse = true;
    gameObject().SetActive(false);
    m_coDelay = {};
}

void FxEarnProxy::Recycle() {
    CoDelegator::StopRoutine(m_coDelay);
    m_coDelay = {};
    canUse = true;
    ObjectPool::Instance().Recycle(&gameObject(), false);
}
