#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowMgr.h"

// The base of every concrete window class X (class X : public BaseWindowWrapper<X>): gives X a static
// Instance for handing data to the window before or after it opens.
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    ~BaseWindowWrapper() override {
        if (s_self == this) {
            s_instance = nullptr;
            s_self = nullptr;
        }
    }

    // The window named after T, made hidden on the first read if it does not exist yet; never opens it.
    // nullptr while the window cannot be made.
    static T* Instance() {
        if (s_instance != nullptr) return s_instance;
        const std::string& name = engine::PlainTypeName<T>();
        BaseWindow* window = WindowMgr::Instance().GetWindow(name);
        T* typed = dynamic_cast<T*>(window);
        if (window != nullptr && typed == nullptr) {
            engine::Log::Error("the window behaviour of ui/Win_{0} is not a {0}", name);
        }
        if (typed != nullptr) {
            s_instance = typed;
            s_self = typed;
        }
        return s_instance;
    }

private:
    static inline T* s_instance = nullptr;
    // The same object seen as this base, compared while T's part is already gone.
    static inline const BaseWindowWrapper* s_self = nullptr;
};
