#pragma once

#include "game/foundation/MsgArgs.h"

// A bus handler: one target object and one of its methods, taking the message's argument list.
// Two handlers are equal when target and method are the same, so a listener can unregister with a freshly
// made handler:  Send::UnregisterMsg(SendType::GoldChange,
// BroadcastCallBack::Of<&MainWindow::GoldChange>(this));
class BroadcastCallBack {
public:
    using Invoker = void (*)(void* target, const MsgArgs& args);

    BroadcastCallBack() = default;

    template <auto Method, class T>
    static BroadcastCallBack Of(T* target) {
        return BroadcastCallBack(static_cast<void*>(target), &Invoke<Method, T>);
    }
    // A free function as handler; equal to another handler of the same function.
    template <void (*Fn)(const MsgArgs&)>
    static BroadcastCallBack Function() {
        return BroadcastCallBack(nullptr, &InvokeFree<Fn>);
    }

    void operator()(const MsgArgs& args) const { m_invoker(m_target, args); }
    explicit operator bool() const { return m_invoker != nullptr; }
    const void* target() const { return m_target; }

    friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
        return a.m_target == b.m_target && a.m_invoker == b.m_invoker;
    }

private:
    BroadcastCallBack(void* target, Invoker invoker) : m_target(target), m_invoker(invoker) {}

    // One instantiation per (class, method): its address identifies the method.
    template <auto Method, class T>
    static void Invoke(void* target, const MsgArgs& args) {
        (static_cast<T*>(target)->*Method)(args);
    }
    template <void (*Fn)(const MsgArgs&)>
    static void InvokeFree(void*, const MsgArgs& args) {
        Fn(args);
    }

    void* m_target = nullptr;
    Invoker m_invoker = nullptr;
};
