/*
 * Shows a point for each factory of the current world, ticked once that factory is finished, and
 * takes the player to the next world when all are. RefreshPoint, run on the RefreshNewWorld
 * message, redraws the points, the text and the lock image. That image also holds the state of the
 * lock: OnEnterClick does nothing while it is active. Points are kept in pointList and reused,
 * with the template itself as the first.
 */
#include "game/ui/windows/NewWorldWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/BroadcastCallBack.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/TextFormat.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefWorld.h"

NewWorldPoint::NewWorldPoint(engine::GameObject& _go) : go(_go) {
    imgYes = Util::GetChildControl<engine::GameObject>(&go, kImgYesPath);
}

void NewWorldPoint::Show(bool finished) {
    go.SetActive(true);
    // Set on each showing, because a reused point may still carry the tick of another factory.
    if (imgYes != nullptr) imgYes->SetActive(finished);
}

void NewWorldPoint::Clear() {
    go.SetActive(false);
}

// The next world is the one whose ID is one higher; where there is no such entry, the text falls
// back to "THE NEXT WORLD".
std::string NewWorldWindow::NextWorldName() {
    const RefWorld* next = RefWorld::GetRef(FactoryMgr::Instance().CurWorldID() + 1);
    std::string name = next != nullptr ? next->WorldName : std::string("the next world");
    // The character is taken as unsigned because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void NewWorldWindow::InitCtrl() {
    txtDesc = Util::GetChildControl<engine::Text>(this, kTxtDescPath);
    btnEnter = Util::GetChildControl<engine::Button>(this, kBtnEnterPath);
    imgUnActive = Util::GetChildControl<engine::GameObject>(this, kImgUnActivePath);
    pointPrefab = Util::GetChildControl<engine::GameObject>(this, kPointPrefabPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    // The template is the first point; it is used (and shown) as point 0 like any other.
    if (pointPrefab != nullptr) pointList.push_back(std::make_unique<NewWorldPoint>(*pointPrefab));
}

void NewWorldWindow::InitMsg() {
    if (btnEnter != nullptr) btnEnter->onClick.Add(this, [this] { OnEnterClick(); });
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { CloseWindow(); });
    Send::RegisterMsg(SendType::RefreshNewWorld,
                      BroadcastCallBack::Of<&NewWorldWindow::RefreshNewWorld>(this));
}

void NewWorldWindow::ClearMsg() {
    if (btnEnter != nullptr) btnEnter->onClick.RemoveOwner(this);
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    Send::UnregisterMsg(SendType::RefreshNewWorld,
                        BroadcastCallBack::Of<&NewWorldWindow::RefreshNewWorld>(this));
}

void NewWorldWindow::RefreshNewWorld(const MsgArgs&) {
    RefreshPoint();
}

void NewWorldWindow::RefreshPoint() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const RefWorld* world = factories.refWorld;
    // Both ends belong to the world, hence the 1: factories 4 to 7 make 4. Without a world there
    // are no points.
    const int n = world != nullptr ? world->EndFactory - world->StartFactory + 1 : 0;
    int finishedCount = 0;
    size_t used = 0;
    for (int i = 0; i < n; ++i) {
        // The template already serves as point 0, so a world of 4 factories needs three clones the
        // first time and none afterwards.
        if (used == pointList.size()) {
            if (pointPrefab == nullptr) break;
            engine::GameObject* made = engine::Instantiate(*pointPrefab, pointPrefab->parent());
            if (made == nullptr) break;
            pointList.push_back(std::make_unique<NewWorldPoint>(*made));
        }
        const FactoryInfo* factory = factories.GetInfo(world->StartFactory + i);
        // A factory without an entry counts as unfinished and so keeps the way on locked.
        const bool finished = factory != nullptr && factory->IsFinished();
        pointList[used++]->Show(finished);
        if (finished) ++finishedCount;
    }
    // Hides points left from a larger world: with 6 points and 4 factories, points 4 and 5 are
    // cleared.
    for (size_t i = used; i < pointList.size(); ++i)
        pointList[i]->Clear();
    if (txtDesc != nullptr) {
        txtDesc->SetText(TextFormat::Format("COMPLETE {0} FACTORIES\nTO ENTER\n{1}!", {n, NextWorldName()}));
    }
    // Compared with n and not with the points drawn, so the lock also stays if a point could not
    // be made. With 3 of 4 finished it is shown, with 4 of 4 it goes.
    if (imgUnActive != nullptr) imgUnActive->SetActive(finishedCount < n);
}

void NewWorldWindow::OnEnterClick() {
    // Reads the lock from the image's own active flag, so the answer is as recent as the last
    // RefreshPoint.
    if (imgUnActive != nullptr && imgUnActive->activeSelf()) return;
    SoundMgr::Instance().PlaySound("up");
    FactoryMgr::Instance().NextWorld();
    CloseWindow();
}
