#!/usr/bin/env python3
"""Writes the factory scene's templates under assets/: factories, floors, the worker, products, pile items,
portals, the floating earned label, the flying icon and their animations. Run it after changing a shape or
a colour here; its output is checked in.

    tools/gen_scene_templates.py [ASSET_DIR]
"""
import json
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")

# Product looks per id (1..10).
EMOJI_FACES = ["😀", "😎", "😍", "🤩", "😜", "😇", "🥳", "😺", "🤠", "👽"]
EMOJI_BALLS = ["#FFCC33", "#FFC233", "#FFB833", "#FFD24D", "#FFC94D", "#FFBF40", "#FFD966", "#FFCF59",
               "#FFC44D", "#B8F28C"]
MILK_CAPS = ["#4DA3FF", "#FF6B6B", "#5BD16A", "#FFC93C", "#B07CFF", "#FF8FB1", "#2EC4B6", "#FF9F43",
             "#6C7BFF", "#8D6E63"]
WOOL_COLOURS = ["#FF8FB1", "#8FD3FF", "#B8E986", "#FFD166", "#C3A6FF", "#FF9F80", "#7FE0D1", "#F7A8E0",
                "#A0C4FF", "#E8E8E8"]

# World themes: walls, trims, floor slab, ground.
THEMES = {
    1: {"wall": "#FFF1D6", "trim": "#FF9F43", "slab": "#E9D3AE", "ground": "#9BD77E", "accent": "#FFD166"},
    2: {"wall": "#FAFAFA", "trim": "#7BC96F", "slab": "#DDE7D6", "ground": "#8CCF74", "accent": "#4DA3FF"},
    3: {"wall": "#E7DDFB", "trim": "#FF8FB1", "slab": "#D6C8F0", "ground": "#A8D98C", "accent": "#B07CFF"},
}
# Worlds 4 and 5 mix the first three.
WORLD_THEMES = {1: THEMES[1], 2: THEMES[2], 3: THEMES[3],
                4: {"wall": "#FFF1D6", "trim": "#7BC96F", "slab": "#E9D3AE", "ground": "#9BD77E", "accent": "#FF8FB1"},
                5: {"wall": "#E7DDFB", "trim": "#FF9F43", "slab": "#D6C8F0", "ground": "#8CCF74", "accent": "#FFD166"}}
WORLD_NAMES = {101: "Emoji Town", 102: "Dairy Valley", 103: "Wool Hills", 104: "Farmers Fair", 105: "Grand Market"}
VIEW_NAMES = {1: "Emoji", 2: "Milk", 3: "Wool"}

ROOM_W = 6.6      # room width (x from -3.3 to 3.3)
ROOM_H = 3.7      # room height above the slab
BELT_Y = 0.45     # belt centre height
BELT_X0, BELT_X1 = -1.5, 3.6  # belt start and end (the end reaches over the chute)
PRODUCT_Y = 0.86  # product centre height on the belt


def write(rel, obj):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=None, layer=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if layer:
        n["layer"] = layer
    if pos is not None:
        n["position"] = pos
    if rot is not None:
        n["rotation"] = rot
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, kind, pos, scale, color, rot=None, emission=None, corner=None, children=None, active=None):
    fields = {"mesh": kind, "color": color}
    if emission:
        fields["emission"] = emission
    if corner is not None:
        fields["cornerRadius"] = corner
    return node(name, pos, rot, scale, [{"type": "MeshRenderer", "fields": fields}], children, active)


def text3d(name, text, pos, size, color="#FFFFFF", scale=None, active=None):
    return node(name, pos, None, scale, [{"type": "TextMesh", "fields": {"text": text, "size": size, "color": color}}],
                active=active)


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(sprite, color="#FFFFFF", raycast=False, **extra):
    fields = {"sprite": sprite, "color": color, "raycastTarget": raycast}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(t, size, color="#FFFFFF", align="center", style="bold"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": color, "alignment": align,
                                       "fontStyle": style, "raycastTarget": False, "bestFit": True,
                                       "minSize": max(10, size // 2), "maxSize": size}}


def ui(name, comps, children=None, active=None):
    return node(name, components=comps, children=children, active=active)


def button(name, pos, size, color, label, label_size=34, anchor=(0.5, 0.5), icon=None):
    """A rounded button with a darker underside, a coin or diamond icon and its label child "Text"."""
    kids = []
    if icon:
        kids.append(ui("Icon", [rect((0, 0.5), (0, 0.5), (size[1] * 0.5 + 4, 2), (size[1] * 0.7, size[1] * 0.7)),
                                 image(icon, preserveAspect=True)]))
        kids.append(ui("Text", [rect((0, 0), (1, 1), (size[1] * 0.45, 0), (-size[1] * 0.9 - 8, -8)),
                                 text(label, label_size)]))
    else:
        kids.append(ui("Text", [rect((0, 0), (1, 1), (0, 0), (-16, -8)), text(label, label_size)]))
    return ui(name, [rect(anchor, anchor, pos, size), image("Atlas/UI/button", color, True, type="sliced"),
                     {"type": "Button"}], kids)


def world_canvas(name, pos, size, children, pivot=(0.5, 0.5), scale=0.01, active=None):
    return node(name, pos, None, scale,
                [{"type": "RectTransform", "fields": {"sizeDelta": list(size), "pivot": list(pivot)}},
                 {"type": "Canvas", "fields": {"renderMode": "world"}}], children, active, layer="UI")


# ---------------------------------------------------------------------------------------------- products

def product_look(view, pid):
    """The visible parts of a product of kind `view` and id `pid`, about 0.7 across, centred on the origin."""
    i = pid - 1
    if view == "Emoji":
        return [mesh("ball", "sphere", [0, 0, 0], 0.7, EMOJI_BALLS[i]),
                text3d("face", EMOJI_FACES[i], [0, -0.02, -0.36], 0.6)]
    if view == "Milk":
        cap = MILK_CAPS[i]
        return [mesh("bottle", "cylinder", [0, -0.08, 0], [0.42, 0.56, 0.42], "#FFFFFF"),
                mesh("label", "cylinder", [0, -0.1, 0], [0.44, 0.22, 0.44], cap),
                mesh("neck", "cylinder", [0, 0.26, 0], [0.26, 0.14, 0.26], "#F4F7FA"),
                mesh("cap", "cylinder", [0, 0.36, 0], [0.28, 0.08, 0.28], cap)]
    colour = WOOL_COLOURS[i]
    return [mesh("yarn", "sphere", [0, 0, 0], 0.66, colour),
            mesh("ring1", "cylinder", [0, 0, 0], [0.69, 0.05, 0.69], shade(colour), rot=[0, 0, 35]),
            mesh("ring2", "cylinder", [0, 0, 0], [0.69, 0.05, 0.69], shade(colour), rot=[0, 0, -35]),
            mesh("ring3", "cylinder", [0, 0, 0], [0.69, 0.05, 0.69], shade(colour), rot=[90, 0, 0])]


def shade(hex_colour, f=0.78):
    r, g, b = (int(hex_colour[k:k + 2], 16) for k in (1, 3, 5))
    return "#{:02X}{:02X}{:02X}".format(int(r * f), int(g * f), int(b * f))


def write_products():
    for view in VIEW_NAMES.values():
        for pid in range(1, 11):
            write(f"Prefab/Product/{view}_{pid}.json", {
                "comment": f"A {view.lower()} product {pid}: rides a belt, then rolls down the factory path.",
                "layer": "Product",
                "components": [
                    {"type": "Rigidbody", "fields": {"mass": 0.3, "isKinematic": True, "angularDrag": 0.5}},
                    {"type": "SphereCollider", "fields": {"radius": 0.36, "friction": 0.2, "enabled": False}},
                    {"type": "FinishedProductView", "enabled": False}],
                "children": product_look(view, pid)})
            write(f"Prefab/Emoji/{view}_{pid}.json", {
                "comment": f"A {view.lower()} product {pid} lying on the pile at the collection point.",
                "scale": 0.8,
                "components": [
                    {
                        "type": "Rigidbody",
                        "fields": {
                            "mass": 0.3,
                            "drag": 0.6,
                            "angularDrag": 4.0,
                            # Boxes on a heap rock and tip slowly for long after it is at rest in all
                            # that shows: they may sleep sooner than loose bodies.
                            "sleepSpeed": 1.0,
                            "sleepAngularSpeed": 3.0,
                        },
                    },
                    # A box, not a ball: pile items that cannot roll come to rest and fall asleep quickly.
                    {"type": "BoxCollider", "fields": {"size": [0.62, 0.62, 0.62], "friction": 0.9}},
                    {"type": "EndProductView"}],
                "children": product_look(view, pid)})


# ---------------------------------------------------------------------------------------------- worker

def write_worker():
    holder_kids = []
    for pid in range(1, 11):
        looks = [node(view, children=product_look(view, pid)) for view in VIEW_NAMES.values()]
        holder_kids.append(node(str(pid), children=looks))
    skin, overall, shirt, hat = "#FFD2A8", "#3C7DD9", "#FFFFFF", "#FFC93C"
    head = node("Bip001 Head", [0, 0.2, 0], children=[
        mesh("face", "roundedBox", [0, 0.2, 0], [0.5, 0.46, 0.46], skin, corner=0.3),
        mesh("eyeL", "sphere", [-0.11, 0.24, -0.235], 0.07, "#1F2A44"),
        mesh("eyeR", "sphere", [0.11, 0.24, -0.235], 0.07, "#1F2A44"),
        mesh("cheekL", "sphere", [-0.17, 0.14, -0.22], [0.08, 0.05, 0.02], "#FF9F9F"),
        mesh("cheekR", "sphere", [0.17, 0.14, -0.22], [0.08, 0.05, 0.02], "#FF9F9F"),
        mesh("hat", "cylinder", [0, 0.46, 0], [0.56, 0.12, 0.56], hat),
        mesh("hatTop", "sphere", [0, 0.5, 0], [0.5, 0.34, 0.5], hat),
        node("Bone001", [0, 0.95, 0], children=[node("emoji", scale=0.75, children=holder_kids)])])
    neck = node("Bip001 Neck", [0, 0.36, 0], children=[head])
    arm = lambda side, x: node(f"Arm{side}", [x, 0.3, 0], children=[
        mesh("sleeve", "roundedBox", [0, -0.14, 0], [0.16, 0.32, 0.18], shirt, corner=0.4),
        mesh("hand", "sphere", [0, -0.34, 0], 0.15, skin)])
    spine = node("Bip001 Spine", [0, 0.12, 0], children=[
        mesh("body", "roundedBox", [0, 0.16, 0], [0.5, 0.46, 0.34], overall, corner=0.25),
        mesh("shirt", "roundedBox", [0, 0.34, -0.01], [0.46, 0.12, 0.33], shirt, corner=0.25),
        mesh("pocket", "box", [0, 0.12, -0.175], [0.18, 0.12, 0.01], "#2E63B0"),
        arm("L", -0.33), arm("R", 0.33), neck])
    pelvis = node("Bip001 Pelvis", [0, 0.42, 0], children=[
        mesh("legL", "roundedBox", [-0.12, -0.2, 0], [0.17, 0.42, 0.2], overall, corner=0.3),
        mesh("legR", "roundedBox", [0.12, -0.2, 0], [0.17, 0.42, 0.2], overall, corner=0.3),
        mesh("shoeL", "roundedBox", [-0.12, -0.4, -0.04], [0.19, 0.1, 0.28], "#5A3E2B", corner=0.4),
        mesh("shoeR", "roundedBox", [0.12, -0.4, -0.04], [0.19, 0.1, 0.28], "#5A3E2B", corner=0.4),
        spine])
    write("Prefab/Creater.json", {
        "comment": "The blocky worker of every floor: the rig names are the ones the worker's code expects; "
                   "the emblem holder carries one emblem per product id, each in the three product looks.",
        "components": [{"type": "Animator", "fields": {"controller": "Anim/Worker"}}, {"type": "CreaterView"}],
        "children": [
            mesh("Glow", "cylinder", [0, 0.02, 0], [1.0, 0.02, 1.0], "#FFE07A", emission="#FFC93C", active=False),
            mesh("shadow", "cylinder", [0, 0.01, 0], [0.7, 0.01, 0.6], "#1F2A44"),
            node("Bip001", children=[pelvis])]})
    spine_p = "Bip001/Bip001 Pelvis/Bip001 Spine"
    arms = lambda keys_l, keys_r: [
        {"path": f"{spine_p}/ArmL", "property": "localEulerAngles.x", "keys": keys_l},
        {"path": f"{spine_p}/ArmR", "property": "localEulerAngles.x", "keys": keys_r}]
    bob = lambda keys: {"path": spine_p, "property": "localPosition.y", "keys": keys}
    write("Anim/Worker.json", {
        "parameters": [{"name": "Create", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                       {"name": "SpeedUp", "type": "bool", "default": False}],
        "clips": {
            "idle": {"length": 1.6, "curves": [bob([[0, 0.12], [0.8, 0.15], [1.6, 0.12]])] +
                     arms([[0, 0], [0.8, 8], [1.6, 0]], [[0, 0], [0.8, -8], [1.6, 0]])},
            "create": {"length": 0.7, "curves": [bob([[0, 0.12], [0.2, 0.2], [0.7, 0.12]])] +
                       arms([[0, 0], [0.25, -150], [0.55, -150], [0.7, 0]], [[0, 0], [0.25, -150], [0.55, -150], [0.7, 0]])},
            "work": {"length": 0.5, "curves": [bob([[0, 0.12], [0.25, 0.17], [0.5, 0.12]])] +
                     arms([[0, -20], [0.25, -110], [0.5, -20]], [[0, -110], [0.25, -20], [0.5, -110]])}},
        "states": [{"name": "Idle", "clip": "idle", "loop": True},
                   {"name": "Create", "clip": "create"},
                   {"name": "Work", "clip": "work", "loop": True}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "Create", "conditions": [{"trigger": "Create"}], "canTransitionToSelf": True},
            {"from": "Any", "to": "Work", "conditions": [{"trigger": "Idle"}, {"bool": "SpeedUp", "value": True}]},
            {"from": "Any", "to": "Idle", "conditions": [{"trigger": "Idle"}, {"bool": "SpeedUp", "value": False}]},
            {"from": "Create", "to": "Work", "exitTime": 1.0, "conditions": [{"bool": "SpeedUp", "value": True}]},
            {"from": "Create", "to": "Idle", "exitTime": 1.0},
            {"from": "Idle", "to": "Work", "conditions": [{"bool": "SpeedUp", "value": True}]},
            {"from": "Work", "to": "Idle", "conditions": [{"bool": "SpeedUp", "value": False}]}]})


# ---------------------------------------------------------------------------------------------- floors

def floor_overlay():
    """The floor's world-space overlay: level, stars and bar on the left, income in the middle, upgrade on the
    right; a 6.4 x 0.9 plate on the front of the floor slab."""
    stars = []
    for k in range(5):
        stars.append(ui(f"s{k + 1}", [rect((0, 0.5), (0, 0.5), (14 + k * 30, 0), (28, 28)),
                                      image("Atlas/UI/star", "#1F2A4466")],
                        [ui("on", [rect((0, 0), (1, 1)), image("Atlas/UI/star", "#FFC93C")])]))
    return world_canvas("Canvas", [0, -0.2, -2.2], [640, 92], [
        ui("bg", [rect((0, 0), (1, 1)), image("Atlas/UI/pill", "#1F2A44B8", type="sliced")]),
        ui("level", [rect((0, 0.5), (0, 0.5), (70, 16), (120, 48)), text("Lv1", 34)]),
        ui("stars", [rect((0, 0.5), (0, 0.5), (88, -18), (160, 30))], stars),
        ui("fillBg", [rect((0, 0.5), (0, 0.5), (240, -18), (120, 16)), image("Atlas/UI/bar", "#FFFFFF40", type="sliced")],
           [ui("fill", [rect((0, 0), (1, 1)), image("Atlas/UI/bar", "#FFC93C", type="sliced", fillMethod="horizontal",
                                                    fillAmount=0)])]),
        ui("coin", [rect((0, 0.5), (0, 0.5), (220, 16), (38, 38)), image("Atlas/UI/coin", preserveAspect=True)]),
        ui("TextEfficiency", [rect((0, 0.5), (0, 0.5), (320, 16), (160, 46)), text("0/s", 32, "#FFE07A", "middleLeft")]),
        button("btnUpgrade", [-100, 0], [188, 80], "#58C3FF", "0", 32, anchor=(1, 0.5), icon="Atlas/UI/arrowUp"),
        ui("FX_getCoin", [rect((1, 0.5), (1, 0.5), (-100, 0), (10, 10))], [
            ui("getcash", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)),
                           {"type": "ParticleSystem", "fields": {
                               "duration": 0.2, "looping": False, "playOnAwake": False, "startLifetime": [0.5, 0.7],
                               "startSpeed": [180, 320], "startSize": [22, 34], "gravityModifier": 60,
                               "maxParticles": 16, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}],
                               "shape": {"type": "cone", "angle": 35, "radius": 4}, "sprite": "Atlas/UI/coin",
                               "sizeOverLifetime": {"start": 1, "end": 0.4}}}])])])


def room(theme, ptype, variant):
    """The room: slab, back wall in the world's colours with a window, side posts, the machine, the belt."""
    wall, trim, slab = theme["wall"], theme["trim"], theme["slab"]
    if variant == 2:
        wall, trim = shade(wall, 0.95), shade(trim, 0.92)
    machine_colour = {1: "#FF9F43", 2: "#7BC96F", 3: "#FF8FB1"}[ptype]
    rollers = [mesh(f"roller{k}", "cylinder", [BELT_X0 + 0.25 + k * 0.55, BELT_Y - 0.02, 0], [0.24, 0.5, 0.24],
                    "#9AA3B5", rot=[90, 0, 0]) for k in range(9)]
    legs = [mesh(f"leg{k}", "box", [x, BELT_Y / 2 - 0.05, 0], [0.12, BELT_Y, 0.7], "#4A5160") for k, x in
            enumerate((BELT_X0 + 0.3, 1.0, BELT_X1 - 0.7))]
    sundries = []
    for pid in range(1, 11):
        view = VIEW_NAMES[ptype]
        crate = [mesh("crate", "roundedBox", [0, 0.3, 0], [0.7, 0.6, 0.6], "#C98B4F", corner=0.1),
                 mesh("band", "box", [0, 0.3, -0.31], [0.72, 0.12, 0.02], "#A06A38"),
                 node("top", [0, 0.85, 0], scale=0.7, children=product_look(view, pid))]
        poster = [mesh("frame", "roundedBox", [0, 0, 0], [1.0, 1.0, 0.06], "#FFFFFF", corner=0.12),
                  node("picture", [0, 0, -0.2], scale=0.95, children=product_look(view, pid))]
        sundries.append(node(str(pid), children=[node("stack", [2.55, 0, 1.2], children=crate),
                                                 node("poster", [0.9, 2.45, 1.72], children=poster)]))
    return node("wall", children=[
        mesh("slab", "box", [0, -0.2, 0.2], [ROOM_W, 0.4, 4.2], slab),
        mesh("slabEdge", "box", [0, -0.2, -1.92], [ROOM_W + 0.1, 0.42, 0.06], trim),
        mesh("back", "box", [0, ROOM_H / 2, 1.9], [ROOM_W, ROOM_H, 0.3], wall),
        mesh("stripe", "box", [0, 0.5, 1.74], [ROOM_W, 0.22, 0.02], trim),
        mesh("window", "roundedBox", [-0.7, 2.35, 1.74], [1.3, 1.0, 0.04], "#BFE6FF", corner=0.15),
        mesh("windowBar", "box", [-0.7, 2.35, 1.72], [0.06, 1.0, 0.02], "#FFFFFF"),
        mesh("postL", "box", [-ROOM_W / 2 + 0.12, ROOM_H / 2, 0.2], [0.24, ROOM_H, 4.2], trim),
        mesh("ceiling", "box", [0, ROOM_H + 0.05, 0.2], [ROOM_W, 0.2, 4.2], shade(trim, 0.9)),
        mesh("lamp", "sphere", [0.9, ROOM_H - 0.15, 0.4], [0.4, 0.2, 0.4], "#FFF6D0", emission="#FFE9A0"),
        node("machine", [-2.35, 0, 0.1], children=[
            mesh("body", "roundedBox", [0, 0.85, 0], [1.4, 1.7, 1.3], machine_colour, corner=0.12),
            mesh("panel", "roundedBox", [0, 1.0, -0.66], [1.0, 0.7, 0.04], "#2C3446", corner=0.2),
            mesh("screen", "roundedBox", [0, 1.05, -0.69], [0.8, 0.45, 0.02], "#7CF2C8", emission="#3BD9A0", corner=0.2),
            mesh("hopper", "cone", [0, 1.95, 0], [0.9, 0.5, 0.9], "#9AA3B5", rot=[180, 0, 0]),
            mesh("chimney", "cylinder", [0.45, 2.25, 0.3], [0.22, 0.6, 0.22], "#6B7385"),
            mesh("lightOn", "sphere", [-0.4, 0.45, -0.66], 0.14, "#5BD16A", emission="#5BD16A"),
            mesh("lightOff", "sphere", [0.0, 0.45, -0.66], 0.14, "#FF6B6B")]),
        node("belt", children=[
            mesh("band", "box", [(BELT_X0 + BELT_X1) / 2, BELT_Y + 0.06, 0], [BELT_X1 - BELT_X0, 0.12, 0.9], "#3A3F4B"),
            mesh("railF", "box", [(BELT_X0 + BELT_X1) / 2, BELT_Y + 0.1, -0.5], [BELT_X1 - BELT_X0, 0.16, 0.08], "#C4CAD6"),
            mesh("railB", "box", [(BELT_X0 + BELT_X1) / 2, BELT_Y + 0.1, 0.5], [BELT_X1 - BELT_X0, 0.16, 0.08], "#C4CAD6")]
            + rollers + legs),
        node("Flood", children=[node("productLineUI", children=[floor_overlay()])]),
    ]), node("sundries", children=sundries)


def write_floors():
    build_clip = {"length": 1.85, "curves": [
        {"path": "wall", "property": "localScale.x", "keys": [[0, 0.2], [0.9, 1.06], [1.3, 0.97], [1.85, 1]]},
        {"path": "wall", "property": "localScale.y", "keys": [[0, 0.05], [0.9, 1.1], [1.3, 0.96], [1.85, 1]]},
        {"path": "wall", "property": "localScale.z", "keys": [[0, 0.2], [0.9, 1.06], [1.3, 0.97], [1.85, 1]]},
        {"path": "sundries", "property": "active", "keys": [[0, 0], [1.3, 1]]},
        {"path": "dust", "property": "active", "keys": [[0, 1], [1.6, 0]]}]}
    write("Anim/FloorBuild.json", {"clips": {"build": build_clip},
                                   "states": [{"name": "Build", "clip": "build"}]})
    for ptype, theme in ((1, THEMES[1]), (2, THEMES[2]), (3, THEMES[3])):
        for variant in (1, 2):
            wall, sundries = room(theme, ptype, variant)
            dust = node("dust", [0, 0.3, -1.0], components=[{"type": "ParticleSystem", "fields": {
                "duration": 1.4, "looping": False, "playOnAwake": True, "startLifetime": [0.6, 1.0],
                "startSpeed": [0.5, 1.6], "startSize": [0.5, 0.9], "startColor": {"min": "#FFFFFFCC", "max": "#D8CFC0B0"},
                "gravityModifier": -0.05, "simulationSpace": "world", "maxParticles": 40, "rateOverTime": 24,
                "shape": {"type": "box", "boxSize": [6, 0.3, 1]},
                "colorOverLifetime": {"start": "#FFFFFFFF", "end": "#FFFFFF00"},
                "sizeOverLifetime": {"start": 0.7, "end": 1.6}}}], active=False)
            write(f"Prefab/Floor/Floor_{ptype}_{variant}.json", {
                "comment": f"A {VIEW_NAMES[ptype].lower()} floor: the room, its belt and machine, the worker's "
                           "place, the belt path, decorations per product id, the overlay and the tap area.",
                "children": [
                    node("floor", components=[{"type": "Animator", "enabled": False,
                                               "fields": {"controller": "Anim/FloorBuild"}}],
                         children=[wall, sundries, dust]),
                    node("coinCount", [0.5, 1.7, -2.4], active=False,
                         children=[text3d("Text (TMP)", "", [0, 0, 0], 0.5, "#FFC93C")]),
                    node("Path", components=[{"type": "PathComponent", "fields": {
                        "anchors": [[BELT_X0 + 0.3, PRODUCT_Y, 0], [1.0, PRODUCT_Y, 0], [BELT_X1 - 0.05, PRODUCT_Y, 0]]}}]),
                    node("CreatePoint", [-1.15, 0, -1.15]),
                    node("ProductPoint"),
                    node("TapArea", [-2.3, 1.2, -0.2], scale=[24, 2.6, 4], layer="Ray",
                         components=[{"type": "RayButtonProxy"}])]})


# ---------------------------------------------------------------------------------------------- factory

def factory_overlay():
    lock = world_canvas("Lock", [0, 0, 0], [640, 360], [
        ui("bg", [rect((0, 0), (1, 1)), image("Atlas/UI/panel", "#FFFFFF8C", type="sliced")]),
        ui("frame", [rect((0, 0), (1, 1), (0, 0), (-24, -24)), image("Atlas/UI/panel", "#FFFFFF59", type="sliced")]),
        ui("icon", [rect((0.5, 1), (0.5, 1), (0, -80), (90, 90)), image("Atlas/UI/lock", preserveAspect=True)]),
        ui("title", [rect((0.5, 1), (0.5, 1), (0, -160), (560, 60)), text("NEW FLOOR", 44, "#1F2A44")]),
        button("btnUpgrade", [0, 70], [330, 100], "#5BD16A", "Free", 40, anchor=(0.5, 0), icon="Atlas/UI/coin")],
        pivot=(0.5, 0))
    permit = world_canvas("BuildingPermit", [0, 0, 0], [640, 360], [
        ui("bg", [rect((0, 0), (1, 1)), image("Atlas/UI/panel", "#FFFFFF8C", type="sliced")]),
        ui("icon", [rect((0.5, 1), (0.5, 1), (0, -80), (90, 90)), image("Atlas/UI/crane", preserveAspect=True)]),
        ui("title", [rect((0.5, 1), (0.5, 1), (0, -160), (560, 60)), text("BUILD FLOOR", 44, "#1F2A44")]),
        button("btnUpgrade", [0, 70], [330, 100], "#58C3FF", "Free", 40, anchor=(0.5, 0), icon="Atlas/UI/coin")],
        pivot=(0.5, 0))
    pending = world_canvas("BuildingPermitPending", [0, 0, 0], [640, 360], [
        ui("bg", [rect((0, 0), (1, 1)), image("Atlas/UI/panel", "#FFFFFF8C", type="sliced")]),
        ui("icon", [rect((0.5, 1), (0.5, 1), (0, -70), (80, 80)), image("Atlas/UI/crane", preserveAspect=True)]),
        ui("TextTime", [rect((0.5, 1), (0.5, 1), (0, -150), (560, 64)), text("0:00:00", 52, "#1F2A44")]),
        button("btnSkip", [-150, 60], [250, 96], "#5BD16A", "FREE", 34, anchor=(0.5, 0), icon="Atlas/UI/video"),
        button("btnDiamond", [150, 60], [250, 96], "#5AD2FF", "5", 36, anchor=(0.5, 0), icon="Atlas/UI/diamond")],
        pivot=(0.5, 0))
    return node("FactoryUI", [0, 2.2, -2.1], children=[lock, node("TimeLock", active=False, children=[permit, pending])])


def bin_and_ground(theme):
    wall = "#B98A5A"
    return [
        mesh("ground", "plane", [0, -5.62, 20], [160, 1, 130], theme["ground"]),
        mesh("road", "plane", [0, -5.6, -4.2], [120, 1, 3.2], "#D9D2C3"),
        mesh("binFloor", "box", [2.0, -5.7, 1.3], [6.4, 0.2, 6.4], "#8A6A4A"),
        node("binWalls", children=[
            mesh("front", "box", [2.0, -5.25, -1.9], [6.4, 0.7, 0.2], wall),
            mesh("back", "box", [2.0, -4.3, 4.5], [6.4, 2.6, 0.2], wall),
            mesh("left", "box", [-1.2, -4.6, 1.3], [0.2, 2.0, 6.4], wall),
            mesh("right", "box", [5.2, -4.6, 1.3], [0.2, 2.0, 6.4], wall)]),
        # Invisible walls keep the pile inside the bin.
        node("binColliders", children=[
            node("floor", [2.0, -5.7, 1.3], components=[{"type": "BoxCollider", "fields": {"size": [6.4, 0.2, 6.4]}}]),
            # Taller than the drops fall from, so nothing comes to rest balanced on a wall's top.
            node("front", [2.0, -3.0, -1.9], components=[{"type": "BoxCollider", "fields": {"size": [6.4, 5.4, 0.2]}}]),
            node("back", [2.0, -3.0, 4.5], components=[{"type": "BoxCollider", "fields": {"size": [6.4, 5.4, 0.2]}}]),
            node("left", [-1.2, -3.0, 1.3], components=[{"type": "BoxCollider", "fields": {"size": [0.2, 5.4, 6.4]}}]),
            node("right", [5.2, -3.0, 1.3], components=[{"type": "BoxCollider", "fields": {"size": [0.2, 5.4, 6.4]}}])]),
    ]


def yard(theme):
    """The ground floor behind the bin: a warehouse wall with a big door under the first room."""
    return [mesh("yardWall", "box", [0, -1.8, 4.8], [ROOM_W, 7.6, 0.3], shade(theme["wall"], 0.93)),
            mesh("yardStripe", "box", [0, 1.6, 4.6], [ROOM_W, 0.3, 0.05], theme["trim"]),
            mesh("door", "roundedBox", [-1.4, -3.2, 4.6], [2.6, 4.6, 0.1], "#9AA3B5", corner=0.05),
            mesh("doorBar1", "box", [-1.4, -2.2, 4.53], [2.5, 0.08, 0.04], "#7D8697"),
            mesh("doorBar2", "box", [-1.4, -3.2, 4.53], [2.5, 0.08, 0.04], "#7D8697"),
            mesh("doorBar3", "box", [-1.4, -4.2, 4.53], [2.5, 0.08, 0.04], "#7D8697"),
            mesh("yardLamp", "sphere", [1.6, 0.6, 4.5], [0.5, 0.25, 0.3], "#FFF6D0", emission="#FFE9A0")]


def roof(theme):
    """The roof the factory view keeps on top of its highest floor (or of the floor on offer)."""
    trim = theme["trim"]
    return node("Roof", [0, 42, 0], children=[
        mesh("slab", "box", [0, 0.2, 0.2], [ROOM_W + 0.5, 0.4, 4.6], shade(trim, 0.9)),
        mesh("edge", "box", [0, 0.2, -2.1], [ROOM_W + 0.6, 0.46, 0.1], trim),
        mesh("tank", "cylinder", [-1.8, 1.1, 1.0], [1.2, 1.4, 1.2], "#C4CAD6"),
        mesh("tankTop", "cone", [-1.8, 2.05, 1.0], [1.3, 0.5, 1.3], "#9AA3B5"),
        mesh("chimney", "box", [1.9, 1.0, 1.2], [0.6, 1.6, 0.6], "#B9735A"),
        mesh("pole", "cylinder", [0.4, 1.3, 0.8], [0.08, 2.2, 0.08], "#8D96A8"),
        mesh("flag", "box", [0.85, 2.1, 0.8], [0.8, 0.5, 0.04], theme["accent"])])


def write_factories():
    """One base per world (its colours), and per factory a small file naming the base and its sign."""
    for world in range(1, 6):
        theme = WORLD_THEMES[world]
        trim = theme["trim"]
        tower = [mesh(f"pillar{j}", "box", [x, -1.7, 0.2], [0.5, 7.8, 0.5], shade(trim, 0.85))
                 for j, x in enumerate((-3.05, 3.05))]
        chute = [mesh("chuteBack", "box", [3.95, 18.0, 0.5], [0.7, 47.5, 0.08], "#DCE3EE"),
                 mesh("chuteRailL", "box", [3.55, 18.0, 0.1], [0.06, 47.5, 0.06], "#8D96A8"),
                 mesh("chuteRailR", "box", [4.35, 18.0, 0.1], [0.06, 47.5, 0.06], "#8D96A8"),
                 mesh("slide", "box", [3.4, -3.4, 0.3], [2.6, 0.12, 1.2], "#C4CAD6", rot=[0, 0, 38])]
        sign = [mesh("signBoard", "roundedBox", [-1.2, -2.9, -0.2], [3.4, 1.1, 0.2], "#FFFFFF", corner=0.2),
                text3d("signText", "FACTORY", [-1.2, -2.9, -0.32], 0.55, "#1F2A44")]
        write(f"Prefab/Factory/Base_{world}.json", {
            "comment": f"The factories of world {world}: floors, overlay, collection point, recycle zone, "
                       "the path down the chute, the bin where the pile grows and the roof.",
            "components": [{"type": "FactoryView"}],
            "children": [
                node("Floors"),
                factory_overlay(),
                node("EmojiPoint", [2.6, -3.2, 0.6]),
                node("Recycle", [2.9, -3.0, 0.3], components=[
                    {"type": "BoxCollider", "fields": {"size": [2.0, 1.4, 2.0], "isTrigger": True}}]),
                node("Path", components=[{"type": "PathComponent", "fields": {
                    # Coarse vertices: every rolling product looks up its closest point each frame.
                    "anchors": [[3.95, 44, 0], [3.95, 0.0, 0], [3.6, -2.3, 0.2], [2.4, -3.3, 0.6]],
                    "spacing": 0.25}}]),
                node("Tower", children=tower + chute + sign + yard(theme)),
                roof(theme),
            ] + bin_and_ground(theme)})
        for k in range(1, 6):
            fid = (world - 1) * 5 + k
            write(f"Prefab/Factory/Factory_{world}_{k}.json", {
                "comment": f"Factory {fid}: the world's factory with its own sign.",
                "template": f"Prefab/Factory/Base_{world}",
                "overrides": [{"path": "Tower/signText", "fields": {"TextMesh": {"text": f"FACTORY {fid}"}}}]})


# ---------------------------------------------------------------------------------------------- portals

def write_portals():
    for index, name in WORLD_NAMES.items():
        if index == 105:
            continue
        nxt = WORLD_NAMES[index + 1]
        glow = WORLD_THEMES[index - 100 + 1]["accent"]
        stone = "#B9B0C9"
        write(f"Prefab/Portal/Portal_{index}.json", {
            "comment": f"The gate out of {name} into {nxt}, far from the factories, with its own camera.",
            "position": [300, 0, 0],
            "children": [
                node("PortalCamera", [0, 5.5, -36], [3, 0, 0], components=[{"type": "Camera", "fields": {
                    "fieldOfView": 28, "near": 0.3, "far": 200, "background": "#6EC6F5"}}]),
                mesh("ground", "plane", [0, -0.02, 10], [80, 1, 40], "#9BD77E"),
                mesh("path", "plane", [0, 0, -6], [3.4, 1, 16], "#E8DCC2"),
                mesh("step", "roundedBox", [0, 0.2, 0], [7.5, 0.4, 3], stone, corner=0.2),
                mesh("pillarL", "roundedBox", [-2.9, 3.2, 0], [1.2, 6, 1.4], stone, corner=0.2),
                mesh("pillarR", "roundedBox", [2.9, 3.2, 0], [1.2, 6, 1.4], stone, corner=0.2),
                mesh("arch", "roundedBox", [0, 6.6, 0], [7.4, 1.1, 1.6], shade(stone, 0.9), corner=0.25),
                mesh("gem", "sphere", [0, 6.6, -0.8], 0.7, glow, emission=glow),
                node("Swirl", [0, 3.3, 0], [90, 0, 0], components=[{"type": "RotateProxy", "fields": {"speed": [0, 120, 0]}}],
                     children=[mesh("disc", "cylinder", [0, 0, 0], [4.6, 0.05, 4.6], glow, emission=glow),
                               mesh("ring", "cylinder", [0, -0.05, 0], [3.5, 0.05, 3.5], "#FFFFFF", emission="#FFFFFF"),
                               mesh("core", "cylinder", [0, -0.1, 0], [2.3, 0.05, 2.3], shade(glow, 0.8), emission=glow)]
                     + [mesh(f"arm{k}", "box", [0, -0.14, 0], [0.35, 0.04, 4.4], "#FFFFFF", rot=[0, 45 * k, 0],
                             emission="#FFFFFF") for k in range(4)]),
                node("sparkles", [0, 3.3, -0.4], components=[{"type": "ParticleSystem", "fields": {
                    "duration": 2, "looping": True, "playOnAwake": True, "startLifetime": [0.8, 1.4],
                    "startSpeed": [0.4, 1.2], "startSize": [0.15, 0.3], "startColor": {"min": "#FFFFFFFF", "max": "#FFE07AFF"},
                    "maxParticles": 60, "rateOverTime": 30, "shape": {"type": "sphere", "radius": 2.4},
                    "colorOverLifetime": {"start": "#FFFFFFFF", "end": "#FFFFFF00"}}}]),
                text3d("title", nxt.upper(), [0, 8.3, -0.2], 1.0, "#1F2A44"),
                text3d("hint", "NEXT WORLD", [0, 7.5, -0.2], 0.5, "#FFFFFF")]})


# ---------------------------------------------------------------------------------------------- effects

def write_effects():
    write("Anim/EarnFloat.json", {
        "clips": {"float": {"length": 2.0, "curves": [
            {"path": "Text (TMP)", "property": "localPosition.y", "keys": [[0, 0], [1.2, 1.1], [2.0, 1.3]]},
            {"path": "Text (TMP)", "property": "localScale.x", "keys": [[0, 0.4], [0.15, 1.15], [0.3, 1], [1.6, 1], [2.0, 0.6]]},
            {"path": "Text (TMP)", "property": "localScale.y", "keys": [[0, 0.4], [0.15, 1.15], [0.3, 1], [1.6, 1], [2.0, 0.6]]}]}},
        "states": [{"name": "Float", "clip": "float"}]})
    write("Prefab/Particle/coinCount.json", {
        "comment": "The floating \"+amount\" over a floor that earned; the second line shows the boost.",
        "components": [{"type": "Animator", "fields": {"controller": "Anim/EarnFloat"}}, {"type": "FxEarnProxy"}],
        "children": [node("Text (TMP)", components=[{"type": "TextMesh", "fields": {
            "text": "+0", "size": 0.62, "color": "#FFD23C"}}], children=[
                text3d("shadow", "+0", [0.035, -0.045, 0.03], 0.62, "#1F2A44B0")])]})
    write("Prefab/Particle/FxFly.json", {
        "comment": "One flying currency icon of a reward spray.",
        "layer": "UI",
        "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (64, 64)), {"type": "FxCoinProxy"}],
        "children": [ui("imgIcon", [rect((0, 0), (1, 1)), image("Atlas/UI/coin", preserveAspect=True)])]})


write_products()
write_worker()
write_floors()
write_factories()
write_portals()
write_effects()
