#pragma once

#include <utility>

#include "game/foundation/BaseSend.h"
#include "game/foundation/SendType.h"

// The game's message bus. The model announces every change here; views and windows listen.
class Send : public BaseSend<SendType, Send> {
public:
    template <class... A>
    static void SendMsg(SendType type, A&&... args) {
        Instance().BaseSendMsg(type, MsgArgs::Of(std::forward<A>(args)...));
    }
    static void SendMsgArgs(SendType type, const MsgArgs& objs) { Instance().BaseSendMsg(type, objs); }
    static void RegisterMsg(SendType type, BroadcastCallBack callback) {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, BroadcastCallBack callback) {
        Instance().BaseUnregisterMsg(type, callback);
    }
};
