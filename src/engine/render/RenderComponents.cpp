/*
 * Fills the visual components from template fields: registration ties each type name to a loader,
 * which receives a component and reads the named fields into it. Mesh and alignment names go
 * through lookups that return an optional, so an unknown name is reported to the reader and the
 * component keeps the value it had. The camera's state is private, so its loader works on copies
 * taken from the getters and hands them back through the setters.
 */
#include "engine/render/RenderComponents.h"

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

void LoadMeshRenderer(MeshRenderer& renderer, const FieldReader& fields) {
    std::string mesh;
    if (fields.Get("mesh", mesh)) {
        if (auto known = PrimitiveMeshFromName(mesh)) {
            renderer.mesh = *known;
        } else {
            fields.Error("mesh", "expected box, sphere, cylinder, capsule, cone, plane, quad or roundedBox");
        }
    }
    fields.Get("color", renderer.material.color);
    fields.Get("vertexColors", renderer.material.vertexColors);
    fields.Get("texture", renderer.material.texture);
    fields.Get("emission", renderer.material.emission);
    fields.Get("cornerRadius", renderer.cornerRadius);
}

void LoadLight(Light& light, const FieldReader& fields) {
    fields.Get("color", light.color);
    fields.Get("intensity", light.intensity);
    fields.Get("ambient", light.ambient);
}

void LoadTextMesh(TextMesh& text, const FieldReader& fields) {
    fields.Get("text", text.text);
    fields.Get("size", text.size);
    fields.Get("color", text.color);
    std::string alignment;
    if (fields.Get("alignment", alignment)) {
        if (auto known = TextAlignmentFromName(alignment)) {
            text.alignment = *known;
        } else {
            fields.Error("alignment", "expected left, center or right");
        }
    }
}

void LoadCamera(Camera& camera, const FieldReader& fields) {
    float fieldOfView = camera.fieldOfView();
    // The tangent of half this angle is a divisor when SceneFrontEnd works out pixels per unit, so
    // 0 and 180 degrees stay out of range.
    if (fields.GetInRange("fieldOfView", fieldOfView, 1.0f, 179.0f)) camera.SetFieldOfView(fieldOfView);
    // SetClipPlanes takes both planes together, so each starts at its present value and a template
    // may give just one.
    float nearPlane = camera.nearClipPlane();
    float farPlane = camera.farClipPlane();
    fields.Get("near", nearPlane);
    fields.Get("far", farPlane);
    camera.SetClipPlanes(nearPlane, farPlane);
    bool isMain = camera.isMain();
    if (fields.Get("main", isMain)) camera.SetMain(isMain);
    bool over = camera.overInterface();
    if (fields.Get("overInterface", over)) camera.SetOverInterface(over);
    Color background = camera.backgroundColor();
    if (fields.Get("background", background)) camera.SetBackgroundColor(background);
    std::vector<std::string> layers;
    if (fields.Get("cullingMask", layers)) {
        // The list replaces the default of all layers, so an empty one leaves a camera that draws
        // no layer.
        unsigned mask = 0;
        for (const std::string& name : layers) {
            const int layer = Layers::NameToLayer(name);
            // A negative index has no bit and is skipped without an error; layers 0 and 5 give 1 |
            // 32 = 33.
            if (layer >= 0) mask |= 1u << layer;
        }
        camera.SetCullingMask(mask);
    }
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer", LoadMeshRenderer);
    registry.Register<Light>("Light", LoadLight);
    registry.Register<TextMesh>("TextMesh", LoadTextMesh);
    registry.Register<Camera>("Camera", LoadCamera);
}

}  // namespace engine
