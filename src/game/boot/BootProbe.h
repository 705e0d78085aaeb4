#pragma once

// What start-up and the frame gate have done, counted only while a test has installed a probe; the game
// runs without one.
struct BootProbe {
    int battlesStarted = 0;     // times play started
    long long modelFrames = 0;  // frames that advanced the factory model
    int saves = 0;              // save steps (on quit, on focus loss, every ten seconds)

    static void Install(BootProbe* probe) { s_installed = probe; }
    static BootProbe* Installed() { return s_installed; }

private:
    static inline BootProbe* s_installed = nullptr;
};

// Installs a probe for the lifetime of a test.
class ScopedBootProbe {
public:
    explicit ScopedBootProbe(BootProbe& probe) { BootProbe::Install(&probe); }
    ~ScopedBootProbe() { BootProbe::Install(nullptr); }
    ScopedBootProbe(const ScopedBootProbe&) = delete;
    ScopedBootProbe& operator=(const ScopedBootProbe&) = delete;
};
