/*
 * Moves a bonus bubble over the main screen and picks what it offers. Init prepares it once and
 * hides it; Show picks the reward and calls Reset, which starts the entrance. When the entrance
 * ends, RepeMove starts a swing and a waiting routine that calls it again, until a tap or the time
 * limit in Update stops both. The movements write through SetPosition in bubble units, and inFly
 * tells the main window whether an offer is still out.
 */
#include "game/ui/hud/FlyRewardProxy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/CatmullRom.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/hooks/HudOpeners.h"

namespace {

// A point at a fraction of the way along a polyline, by length.
glm::vec3 AlongPolyline(const std::vector<glm::vec3>& line, float t) {
    if (line.empty()) return glm::vec3{0.0f};
    float total = 0.0f;
    for (size_t i = 1; i < line.size(); ++i)
        total += glm::distance(line[i - 1], line[i]);
    // A line of no length, such as a single point, has no pieces to walk along.
    if (total <= 0.0f) return line.back();
    float left = std::clamp(t, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < line.size(); ++i) {
        const float piece = glm::distance(line[i - 1], line[i]);
        // For pieces of length 3 and 1 with t = 0.875, left starts at 3.5; the first piece takes
        // 3, and 0.5 lands halfway along the second. The test on piece avoids dividing by zero
        // when two points coincide.
        if (left <= piece && piece > 0.0f) return line[i - 1] + (line[i] - line[i - 1]) * (left / piece);
        left -= piece;
    }
    // Reached when rounding leaves a small remainder after the last piece.
    return line.back();
}

}  // namespace

void FlyRewardProxy::Init() {
    // A second run would add offsetPos to the positions again and bind the button twice.
    if (m_inited) return;
    m_inited = true;
    btnReward = Util::GetChildControl<engine::Button>(this, kBtnRewardPath);
    rewardModelList.clear();
    if (engine::GameObject* fly = gameObject().Find(kRewardModelPath)) {
        for (size_t i = 0; i < fly->childCount(); ++i)
            rewardModelList.push_back(fly->GetChild(i));
        // The picture breathes while the bubble is out.
        engine::Tweens::Scale(fly->transform(), 1.1f, 0.6f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    gameObject().SetActive(false);
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (glm::vec3& pos : posList)
        pos += offsetPos;
    InitMsg();
}

void FlyRewardProxy::InitMsg() {
    if (btnReward != nullptr) btnReward->onClick.Add(this, [this] { OnRewardClick(); });
}

void FlyRewardProxy::Show() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    // Returning before inFly is set leaves the main window free to try again later.
    if (factories.secondIncome <= 0.0) return;
    inFly = true;
    // Coin is not removed below, so the list has at least one entry and the random index is valid.
    std::vector<FlyRewardType> candidates{FlyRewardType::Coin, FlyRewardType::Boost,
                                          FlyRewardType::AutoCollect};
    if (factories.autoCollect) std::erase(candidates, FlyRewardType::AutoCollect);
    if (factories.boostOpen) std::erase(candidates, FlyRewardType::Boost);
    curRewardType = candidates[static_cast<size_t>(
        engine::Random::Rules().RangeInclusive(0, static_cast<int>(candidates.size()) - 1))];
    std::string_view picture = "Bonus_2";
    switch (curRewardType) {
        case FlyRewardType::Coin:
            // An income of 20 per second makes an offer of 20 * 300 = 6000.
            reward = factories.secondIncome * kCoinSeconds;
            picture = "Bonus_3";
            break;
        case FlyRewardType::AutoCollect:
            reward = 0.0;
            picture = "Bonus_1";
            break;
        case FlyRewardType::Boost:
            break;
    }
    // Turns on the model named like the chosen picture and turns off the others.
    for (engine::GameObject* model : rewardModelList)
        model->SetActive(model->name() == picture);
    gameObject().SetActive(true);
    Reset();
}

void FlyRewardProxy::OnRewardClick() {
    // From here the main window counts towards the next bubble again.
    inFly = false;
    StopAnim();
    gameObject().SetActive(false);
    HudOpeners::OpenFlyReward(curRewardType, reward);
}

void FlyRewardProxy::Reset() {
    RandomPos();
    isRecycle = false;
    SetPosition(spawnPos);
    startTime = static_cast<float>(engine::Time::time());
    dir = 1;
    // Both ends are copied for the tween, because a later RandomPos changes repePos.
    const glm::vec3 from = spawnPos;
    const glm::vec3 to = repePos;
    engine::Tween& tween = engine::Tweens::To(
        gameObject(), [] { return 0.0f; }, [this, from, to](float t) { SetPosition(from + (to - from) * t); },
        1.0f, kEnterTime);
    tween.SetEase(engine::Ease::InOutQuad).OnComplete([this] { RepeMove(); });
    moveTW = tween;
}

void FlyRewardProxy::RepeMove() {
    RandomPos();
    // Reset leaves dir at 1, so the first swing goes to the other side: a pick of (2, 3) becomes
    // (-2, 3). After that the sides alternate.
    dir = -dir;
    const glm::vec3 target{repePos.x * static_cast<float>(dir), repePos.y, repePos.z};
    repeTW = PathTween(GetMovePath(Position(), target, 5), kSwingTime);
    // Keeps at most one swing waiting. A swing takes 4 s and the next starts 7 s after it, so the
    // bubble rests for about 3 s; after the 2 s entrance, swings start at about 2, 9, 16 and 23 s.
    if (coDelay.IsRunning()) StopRoutine(coDelay);
    coDelay = StartRoutine(DelayRepeMove(), "FlyRewardRepeMove");
}

engine::Routine FlyRewardProxy::DelayRepeMove() {
    co_await engine::WaitForSeconds{kSwingEvery};
    // Left set, the handle could make RepeMove stop the very routine that is calling it.
    coDelay = {};  // this routine ends here; the next swing starts its own
    RepeMove();
}

void FlyRewardProxy::RecycleMove() {
    // The sign of dir sends the bubble out on the side it last swung to: with spawnPos.x = 4 and
    // dir = -1 it leaves towards x = -4.
    const glm::vec3 target{spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z};
    engine::Tween& tween = PathTween(GetMovePath(Position(), target, 5), kLeaveTime);
    tween.OnComplete([this] { gameObject().SetActive(false); });
    // Kept in repeTW so that a tap during the exit still stops the movement through StopAnim.
    repeTW = tween;
}

void FlyRewardProxy::Recycle() {
    StopAnim();
    RecycleMove();
}

void FlyRewardProxy::StopAnim() {
    KillAnim();
    if (coDelay.IsRunning()) StopRoutine(coDelay);
    coDelay = {};
}

void FlyRewardProxy::KillAnim() {
    moveTW.Kill();
    repeTW.Kill();
}

void FlyRewardProxy::RandomPos() {
    if (posList.empty()) return;
    // The loop below draws until it gets a different point, so it would not end if the list held
    // nothing but the current one.
    const bool anyOther =
        std::any_of(posList.begin(), posList.end(), [this](const glm::vec3& p) { return p != repePos; });
    if (!anyOther) return;
    engine::Random& random = engine::Random::Cosmetic();
    glm::vec3 next = repePos;
    while (next == repePos)
        next = posList[static_cast<size_t>(random.RangeInclusive(0, static_cast<int>(posList.size()) - 1))];
    repePos = next;
}

std::vector<glm::vec3> FlyRewardProxy::GetMovePath(const glm::vec3& StartVec, const glm::vec3& EndVec,
                                                   int number) {
    // The code below needs at least one point for points[0] and back().
    if (number <= 0) return {};
    std::vector<glm::vec3> points(static_cast<size_t>(number));
    points[0] = {StartVec.x, StartVec.y * 1.2f, StartVec.z};
    for (int i = 1; i < number; ++i) {
        // Each step is 1/number of the way. From x = 2 to x = -2 with 5 points, x runs 2, 1.2,
        // 0.4, -0.4, and the last point is replaced by EndVec, so the final stretch is longer.
        const float x = points[i - 1].x + (EndVec.x - StartVec.x) / static_cast<float>(number);
        points[i] = {x, StartVec.y * 1.2f + GetRamdomLength(i), 100.0f};
    }
    points.back() = EndVec;
    return points;
}

float FlyRewardProxy::GetRamdomLength(int i) {
    engine::Random& random = engine::Random::Cosmetic();
    // Odd points lie a little above the raised start height and even ones a little below, which
    // makes the path wavy.
    return i % 2 == 1 ? random.Range(0.05f, 0.15f) : random.Range(-0.15f, -0.05f);
}

void FlyRewardProxy::Update() {
    // The time limit acts once per showing; Reset clears the flag and restarts the clock.
    if (isRecycle) return;
    if (static_cast<float>(engine::Time::time()) - startTime < REWARD_DISAPPEAR_TIME) return;
    inFly = false;
    isRecycle = true;
    StopAnim();
    RecycleMove();
}

glm::vec3 FlyRewardProxy::Position() const {
    // The anchored position is what the layout places; the local position follows it only at the next layout.
    glm::vec2 pixels{transform().localPosition()};
    if (const engine::RectTransform* rt = engine::RectTransform::Of(gameObject()))
        pixels = rt->anchoredPosition();
    return {pixels.x / kUnitPixels, pixels.y / kUnitPixels, 100.0f};
}

void FlyRewardProxy::SetPosition(const glm::vec3& pos) {
    // The inverse of Position: (2, -3) becomes (200, -300) pixels, and z is dropped.
    const glm::vec2 pixels{pos.x * kUnitPixels, pos.y * kUnitPixels};
    if (engine::RectTransform* rt = engine::RectTransform::Of(gameObject())) {
        rt->SetAnchoredPosition(pixels);
    } else {
        transform().SetLocalPosition({pixels.x, pixels.y, 0.0f});
    }
}

engine::Tween& FlyRewardProxy::PathTween(const std::vector<glm::vec3>& points, float duration) {
    // Starting the curve at the current position avoids a jump, since the first point of
    // GetMovePath already has its height scaled by 1.2.
    std::vector<glm::vec3> curve{Position()};
    curve.insert(curve.end(), points.begin(), points.end());
    // The tween outlives this call, so its setter shares ownership of the sampled line.
    auto line = std::make_shared<std::vector<glm::vec3>>(
        engine::SampleCatmullRom(curve, engine::Tweens::kPathSamplesPerSegment));
    engine::Tween& tween = engine::Tweens::To(
        gameObject(), [] { return 0.0f; }, [this, line](float t) { SetPosition(AlongPolyline(*line, t)); },
        1.0f, duration);
    tween.SetEase(engine::Ease::InOutQuad);
    return tween;
}
