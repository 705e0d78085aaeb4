#pragma once

#include <memory>
#include <vector>

// Keeps a way to drop every plain singleton, so a test can start from a fresh process state.
class SingletonRegistry {
public:
    using ResetFn = void (*)();
    static void Register(ResetFn reset);
    // Destroys every singleton made so far (newest first). For tests only: the game never does this.
    static void ResetAll();
};

// A process-wide object made on first use with its parameterless constructor and never replaced.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_instance) {
            s_instance.reset(new T());
            SingletonRegistry::Register(&Reset);
        }
        return *s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }

protected:
    Singleton() = default;

private:
    static void Reset() { s_instance.reset(); }
    static inline std::unique_ptr<T> s_instance;
};
