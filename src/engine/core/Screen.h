#pragma once

namespace engine {

// The size of the game's drawing surface in pixels. Screen coordinates have their origin at the bottom-left
// corner with y pointing up; the window backend converts its own pointer coordinates into these. Headless
// runs keep the design size, so layout and hit-testing behave as on a phone.
class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static float aspect() {
        return s_height > 0 ? static_cast<float>(s_width) / static_cast<float>(s_height) : 1.0f;
    }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    static void Reset() { SetSize(kDesignWidth, kDesignHeight); }

    // Whether the display may sleep; the game keeps it awake.
    static bool neverSleep() { return s_neverSleep; }
    static void SetNeverSleep(bool value) { s_neverSleep = value; }

private:
    static inline int s_width = kDesignWidth;
    static inline int s_height = kDesignHeight;
    static inline bool s_neverSleep = false;
};

}  // namespace engine
