#pragma once

#include <string>

namespace engine {

class Scene;
struct UiDrawRecords;

// Draws frames. The frame loop calls, once per frame after the scene's tick: BeginFrame, DrawScene (the 3D
// world through each enabled camera, with the interface's world-space canvases and the scene's particles),
// DrawInterface (the screen-space canvases on top), EndFrame (present). What the interface draws comes as
// records (UiDraw.h) that the loop collects from the widgets before the frame.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void BeginFrame() = 0;
    virtual void DrawScene(const Scene& scene, const UiDrawRecords& interface) = 0;
    virtual void DrawInterface(const UiDrawRecords& interface) = 0;
    virtual void EndFrame() = 0;
    // Writes the last presented frame to a PNG file; false when there is no picture or the file cannot be
    // written.
    virtual bool SaveScreenshot(const std::string& file) = 0;
};

}  // namespace engine
