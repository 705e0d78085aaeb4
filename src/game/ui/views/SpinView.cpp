/*
 * Places one prize segment on the wheel and fills in its icon and amount. SetData does all the
 * work and can be called again to reuse the view for another prize, while ClearData only hides the
 * object.
 */
#include "game/ui/views/SpinView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/TextFormat.h"
#include "game/foundation/Util.h"
#include "game/model/SpinInfo.h"
#include "game/refdata/RefSpin.h"

SpinView::SpinView(engine::GameObject& _go) : go(&_go) {
    imgIcon = Util::GetChildControl<engine::Image>(go, kImgIconPath);
    txtCount = Util::GetChildControl<engine::Text>(go, kTxtCountPath);
    imgSlice = Util::GetChildControl<engine::Image>(go, kSlicePath);
}

void SpinView::SetData(SpinInfo& _spinInfo, float _angle, int count) {
    spinInfo = &_spinInfo;
    angle = _angle;
    go->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    // With 8 segments the fill is 0.125, or 45 degrees, turned back by 22.5, so it reaches equally
    // far to both sides of the axis. The turn is local and adds to the segment's own angle. A
    // count of 0 or less would break the division, so the slice is left as it was.
    if (imgSlice != nullptr && count > 0) {
        // The slice fills clockwise from the top; half a segment back centres it on the segment's axis.
        imgSlice->SetFillAmount(1.0f / static_cast<float>(count));
        imgSlice->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f / static_cast<float>(count)});
    }
    // Diamonds are written as a plain number, coins through the game's number notation. Another
    // reward type leaves the icon and text as they were.
    switch (_spinInfo.refSpin.RewardType) {
        case RewardType::Diamond:
            if (imgIcon != nullptr) imgIcon->SetSprite("Atlas/UI/diamond_11");
            if (txtCount != nullptr) txtCount->SetText(TextFormat::Format("{0}", _spinInfo.GetRewardValue()));
            break;
        case RewardType::Coin:
            if (imgIcon != nullptr) imgIcon->SetSprite("Atlas/UI/coin_02");
            if (txtCount != nullptr) {
                txtCount->SetText(AcNumMgr::Instance().ACNum(_spinInfo.GetRewardValue(), false, 3));
            }
            break;
        default:
            break;
    }
    go->SetActive(true);
}

void SpinView::ClearData() {
    go->SetActive(false);
}
