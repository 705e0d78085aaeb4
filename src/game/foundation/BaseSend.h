#pragma once

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/BroadcastCallBack.h"
#include "game/foundation/Singleton.h"

// A message bus keyed by T, as the singleton K. Handlers of a key run in registration order on a snapshot
// of the list, so changes made during a dispatch take effect from the next message on.
template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

    void BaseRegisterMsg(T type, BroadcastCallBack callback) {
        auto& list = broadcastTable[type];
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
    }

    void BaseUnregisterMsg(T type, BroadcastCallBack callback) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), callback);
        if (pos != list.end()) list.erase(pos);
    }

    void BaseSendMsg(T type, const MsgArgs& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        const auto& list = it->second;
        // The snapshot sits on the stack for the usual handful of handlers.
        constexpr size_t kInline = 8;
        const size_t count = list.size();
        std::array<BroadcastCallBack, kInline> inlineCopy;
        std::vector<BroadcastCallBack> heapCopy;
        const BroadcastCallBack* snapshot = inlineCopy.data();
        if (count <= kInline) {
            std::copy(list.begin(), list.end(), inlineCopy.begin());
        } else {
            heapCopy = list;
            snapshot = heapCopy.data();
        }
        try {
            for (size_t i = 0; i < count; ++i)
                snapshot[i](objs);
        } catch (const MsgArgError& e) {
            engine::Log::Error("message {} dispatch stopped: {}", static_cast<int>(type), e.what());
        }
    }
};
