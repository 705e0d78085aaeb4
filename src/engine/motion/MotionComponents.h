#pragma once

namespace engine {

class ComponentRegistry;

// "PathComponent", with the fields
//   "points":  [[x, y, z], ...]  every point, anchor, control, control, anchor, ... (see BezierPath), or
//   "anchors": [[x, y, z], ...]  anchors only, joined smoothly;
//   "closed": bool (false), "spacing": float (vertex spacing, 0.05), "up": [x, y, z] ([0, 1, 0]).
void RegisterMotionComponents(ComponentRegistry& registry);

}  // namespace engine
