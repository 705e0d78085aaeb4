#pragma once

#include <string_view>

#include "engine/data/Template.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// Makes a deep copy of a template in the scene of `parent` (the active scene when there is none). The tree
// is built inactive, every component's fields are loaded and object references resolved, then the copy is
// placed under `parent` and activated, so Awake and OnEnable see finished objects. With worldPositionStays
// the template's placement is taken as a world placement, else as local to `parent`.
// An unknown component type is logged once per template and the object is made without it.
// nullptr only when there is no scene to make it in.
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const Template& source, const ComponentRegistry& registry, GameObject* parent,
                        bool worldPositionStays);

// Copies a live object made from a template by re-instantiating the node it came from, then giving the
// copy the original's name, local placement, layer and active flag. Only what the template says is copied:
// components added at run time and changes below the original are not. Copying a part of an instance, its
// object references are read from the copy's root, so a path written from a root above it is not found
// (and logged). nullptr (logged) for objects that did not come from a template.
GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);

// The first scene: the template's children become roots of the active scene, all made before any of them
// wakes. False (logged) when the template is missing.
bool LoadSceneTemplate(std::string_view path);

}  // namespace engine
