#!/usr/bin/env python3
"""Writes the main screen's window templates under assets/ui: the main window (collect, shop, missions, spin,
the CEO column with its timers, arrows, portal, new-floor hint, multiplier badge, settings, sign-in and the
flying reward bubble) and the currency bar. Run it after changing a place or a colour here; its output is
checked in. Positions are design pixels (720 x 1280).

    tools/gen_hud_templates.py [ASSET_DIR]
"""
import json
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")


def write(path, document):
    with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as out:
        out.write(json.dumps(document, ensure_ascii=False, indent=1) + "\n")


def rt(**f): return {"type": "RectTransform", "fields": f}
def img(sprite, color="#FFFFFF", **f):
    d={"sprite": sprite, "color": color}; d.update(f); return {"type": "Image", "fields": d}
def txt(text, size, color="#FFFFFF", **f):
    d={"text": text, "fontSize": size, "fontStyle": "bold", "color": color, "alignment": "center", "raycastTarget": False}
    d.update(f); return {"type": "Text", "fields": d}
BTN={"type": "Button"}
def node(name, comps, children=None, comment=None, active=None):
    n={"name": name}
    if comment: n["comment"]=comment
    if active is not None: n["active"]=active
    n["components"]=comps
    if children: n["children"]=children
    return n
STRETCH=dict(anchorMin=[0,0], anchorMax=[1,1], sizeDelta=[0,0])
def icon(sprite, size, pos=(0,0), name="Icon"):
    return node(name,[rt(anchoredPosition=list(pos), sizeDelta=[size,size]), img(sprite, preserveAspect=True, raycastTarget=False)])
def label(text, w, y, size=20, color="#FFFFFF", name="Label", bg="#1F2A44"):
    return node(name,[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,y],sizeDelta=[w,34]), img("Atlas/UI/pill", bg, type="sliced", raycastTarget=False)],
                [node("Text",[rt(**STRETCH), txt(text,size,color)])])
def round_btn(name, anchor, pos, size, face, sprite, caption=None, comment=None, extra=None, icon_size=None):
    ch=[node("Shadow",[rt(anchoredPosition=[0,-6], sizeDelta=[size,size]), img("Atlas/UI/circle","#1F2A4440", raycastTarget=False)]),
        node("Face",[rt(**STRETCH), img("Atlas/UI/circle", face, raycastTarget=False)]),
        icon(sprite, icon_size or int(size*0.62), (0, 6 if caption else 0))]
    if caption: ch.append(label(caption, int(size*0.9), -10))
    if extra: ch += extra
    return node(name,[rt(anchorMin=anchor, anchorMax=anchor, anchoredPosition=list(pos), sizeDelta=[size,size]), img("Atlas/UI/circle","#FFFFFF00"), BTN], ch, comment)

def arrow_btn(name, anchor, pos, glyph, comment):
    s=96
    return node(name,[rt(anchorMin=anchor, anchorMax=anchor, anchoredPosition=list(pos), sizeDelta=[s,s]), img("Atlas/UI/circle","#FFFFFF00"), BTN],
        [node("Shadow",[rt(anchoredPosition=[0,-6], sizeDelta=[s,s]), img("Atlas/UI/circle","#1F2A4440", raycastTarget=False)]),
         node("Face",[rt(**STRETCH), img("Atlas/UI/circle","#58C3FF", raycastTarget=False)]),
         node("Text",[rt(anchoredPosition=[3 if glyph=="›" else -3,2], sizeDelta=[s,s]), txt(glyph, 72)])], comment)

collect = node("BtnCollect",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],pivot=[0.5,0],anchoredPosition=[0,84],sizeDelta=[360,132]),
                             img("Atlas/UI/button","#FFFFFF00",type="sliced"), BTN],
   [node("Shadow",[rt(anchorMin=[0,0],anchorMax=[1,1],anchoredPosition=[0,-8],sizeDelta=[0,0]),
                   img("Atlas/UI/button","#3FAE4F",type="sliced",raycastTarget=False)], comment="the button's darker underside"),
    node("Face",[rt(**STRETCH), img("Atlas/UI/button","#5BD16A",type="sliced",raycastTarget=False)]),
    node("Icon",[rt(anchorMin=[0,0.5],anchorMax=[0,0.5],anchoredPosition=[66,0],sizeDelta=[88,88]), img("Atlas/UI/coin",preserveAspect=True,raycastTarget=False)]),
    node("Caption",[rt(anchorMin=[0,1],anchorMax=[1,1],pivot=[0.5,1],anchoredPosition=[50,-14],sizeDelta=[-140,30]), txt("COLLECT",22,"#E9FFE9")]),
    node("Shade",[rt(anchorMin=[0,0],anchorMax=[1,0],pivot=[0.5,0],anchoredPosition=[50,18],sizeDelta=[-128,66]), txt("0",48,"#1F2A4430",bestFit=True,minSize=24,maxSize=48)]),
    node("Text",[rt(anchorMin=[0,0],anchorMax=[1,0],pivot=[0.5,0],anchoredPosition=[50,21],sizeDelta=[-128,66]), txt("0",48,"#FFFFFF",bestFit=True,minSize=24,maxSize=48)]),
    node("FX_box_ui",[rt(anchoredPosition=[0,40],sizeDelta=[10,10]),
        {"type":"ParticleSystem","fields":{"duration":0.6,"looping":False,"playOnAwake":False,"startLifetime":[0.6,1.0],
          "startSpeed":[320,620],"startSize":[34,54],"gravityModifier":90,"maxParticles":40,"rateOverTime":0,
          "bursts":[{"time":0,"count":18}],"shape":{"type":"sphere","radius":30},
          "sizeOverLifetime":{"start":1.0,"end":0.4},"sprite":"Atlas/UI/coin"}}])],
   "the pool of the factory in big-number text; collecting bursts coins")
tip = node("tip",[rt(anchorMin=[1,1],anchorMax=[1,1],anchoredPosition=[-14,-14],sizeDelta=[46,46]), img("Atlas/UI/circle","#FF6B6B",raycastTarget=False)],
           [node("Text",[rt(**STRETCH), txt("0",26)])], active=False)
hint = node("Hint",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,150],sizeDelta=[640,170])],
   [node("Hand",[rt(anchoredPosition=[0,34],sizeDelta=[120,90]), txt("👆",64)]),
    node("Text",[rt(anchoredPosition=[0,-38],sizeDelta=[640,48]), txt("Tap Free above to build your first floor",30,"#1F2A44")])],
   "while nothing is produced: where the new player starts, in place of the buttons that wait for production",
   active=False)
bg = node("BG",[rt(anchorMin=[0,0],anchorMax=[1,0],pivot=[0.5,0],anchoredPosition=[0,-32],sizeDelta=[0,252]), img("Atlas/UI/panel","#FFFFFF",type="sliced")],
   [collect, hint,
    round_btn("BtnShop",[0.5,0],[-272,152],118,"#FFC93C","Atlas/HUD/shop","SHOP"),
    round_btn("BtnTask",[0.5,0],[272,152],118,"#5AD2FF","Atlas/HUD/task","TASKS",extra=[tip])],
   "the bottom bar: shop, collect and missions")
bar_shadow = node("BarShadow",[rt(anchorMin=[0,0],anchorMax=[1,0],pivot=[0.5,0],anchoredPosition=[0,-26],sizeDelta=[0,252]),
    img("Atlas/UI/panel","#1F2A4426",type="sliced",raycastTarget=False)], comment="the soft edge above the bar")

def ceo_btn(inner):
    return node("BtnCeo",[rt(anchoredPosition=[0,0],sizeDelta=[104,104]), img("Atlas/UI/circle","#FFFFFF00"), BTN],
        [node("Shadow",[rt(anchoredPosition=[0,-5],sizeDelta=[104,104]), img("Atlas/UI/circle","#1F2A4440",raycastTarget=False)]),
         node("Face",[rt(**STRETCH), img("Atlas/UI/circle","#FFFFFF",raycastTarget=False)])] + inner)
ceo_list = node("Ceo00",[rt(sizeDelta=[104,104])],
    [ceo_btn([icon("Atlas/HUD/ceo",62,(0,10)), label("CEO",80,2,18)])], "opens the CEO list")
ceo_row = node("Ceo00 (1)",[rt(sizeDelta=[104,104])],
    [ceo_btn([node("Ring",[rt(sizeDelta=[96,96]), img("Atlas/UI/circle","#FFC93C",raycastTarget=False)]),
              node("Inner",[rt(sizeDelta=[86,86]), img("Atlas/UI/circle","#FFF1D6",raycastTarget=False)]),
              node("Image",[rt(sizeDelta=[70,70]), img("Atlas/UI/ceo_01",preserveAspect=True,raycastTarget=False)])])],
    "the row copied for each hired CEO", active=False)
ceo = node("CEO",[rt(anchorMin=[0,1],anchorMax=[0,1],pivot=[0,1],anchoredPosition=[0,0],sizeDelta=[104,900]),
    {"type":"GridLayoutGroup","fields":{"cellSize":[104,104],"spacing":[0,14],"constraint":"fixedColumnCount","constraintCount":1}}],
    [ceo_list, ceo_row], "the hired CEOs in a column")
def timer(name, sprite):
    return node(name,[rt(sizeDelta=[176,56]), img("Atlas/UI/pill","#1F2A44B3",type="sliced",raycastTarget=False)],
        [node("Icon",[rt(anchorMin=[0,0.5],anchorMax=[0,0.5],anchoredPosition=[30,0],sizeDelta=[46,46]), img(sprite,preserveAspect=True,raycastTarget=False)]),
         node("Text",[rt(anchorMin=[0,0],anchorMax=[1,1],anchoredPosition=[26,0],sizeDelta=[-56,0]), txt("00:00",28)])], active=False)
times = node("TimeProgress",[rt(anchorMin=[0,1],anchorMax=[0,1],pivot=[0,1],anchoredPosition=[0,-118],sizeDelta=[176,130]),
    {"type":"GridLayoutGroup","fields":{"cellSize":[176,56],"spacing":[0,10],"constraint":"fixedColumnCount","constraintCount":1}}],
    [timer("AutoCollect","Atlas/HUD/magnet"), timer("Boost","Atlas/HUD/bolt")], "the bonus count-downs, placed under the last CEO row")
left = node("LeftPanel",[rt(anchorMin=[0,1],anchorMax=[0,1],pivot=[0,1],anchoredPosition=[22,-150],sizeDelta=[180,1000])],[ceo, times])

spin = round_btn("BtnSpin",[1,1],[-68,-526],112,"#FF8FB1","Atlas/HUD/spin","SPIN")
portal = round_btn("btnPortal",[1,0],[-84,390],128,"#B48CFF","Atlas/HUD/portal","PORTAL", comment="at the end of a world: to the portal")
newfloor = node("btnNewFloor",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,330],sizeDelta=[104,104]), img("Atlas/UI/circle","#FFFFFF00"), BTN],
    [node("Icon",[rt(sizeDelta=[104,104])],
        [node("Shadow",[rt(anchoredPosition=[0,-5],sizeDelta=[96,96]), img("Atlas/UI/circle","#1F2A4440",raycastTarget=False)]),
         node("Face",[rt(sizeDelta=[96,96]), img("Atlas/UI/circle","#FFC93C",raycastTarget=False)]),
         node("Arrow",[rt(sizeDelta=[64,64]), img("Atlas/HUD/up",preserveAspect=True,raycastTarget=False)])]),
     label("NEW FLOOR", 150, -14, 18)],
    "a new floor can be bought: the camera rises to it")
mult = node("BtnMultiple",[rt(anchorMin=[1,1],anchorMax=[1,1],anchoredPosition=[-68,-676],sizeDelta=[104,104]), img("Atlas/UI/circle","#FFFFFF00"), BTN],
    [node("Shadow",[rt(anchoredPosition=[0,-5],sizeDelta=[96,96]), img("Atlas/UI/circle","#1F2A4440",raycastTarget=False)]),
     node("Face",[rt(sizeDelta=[96,96]), img("Atlas/UI/circle","#FF9F43",raycastTarget=False)]),
     node("Icon",[rt(anchoredPosition=[0,4],sizeDelta=[60,60]), img("Atlas/HUD/bolt",preserveAspect=True,raycastTarget=False)]),
     node("TextBG",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,-8],sizeDelta=[88,38]), img("Atlas/UI/pill","#FF6B6B",type="sliced",raycastTarget=False)]),
     node("Text",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,-7],sizeDelta=[88,38]), txt("",28)])],
    "the boost multiplier badge (its label only while a boost runs); opens the shop")
# The gear and the calendar name their windows here ("OpenWindowButton"); MainWindow only shows them.
def top_btn(name, y, sprite, window, comment):
    comps = [rt(anchorMin=[1,1],anchorMax=[1,1],pivot=[1,1],anchoredPosition=[-24,y],sizeDelta=[88,88]), img("Atlas/UI/circle","#FFFFFF"), BTN,
             {"type": "OpenWindowButton", "fields": {"window": window}}]
    return node(name, comps,
        [node("Icon",[rt(sizeDelta=[56,56]), img(sprite,preserveAspect=True,raycastTarget=False)])], comment)
setting = top_btn("btnSetting",-244,"Atlas/UI/gear","SettingWindow","the gear: opens the settings")
sign = top_btn("btnSign",-348,"Atlas/UI/calendar","SignWindow","the calendar: opens the daily sign-in")
fly = node("FlyReward",[rt(sizeDelta=[150,150])],
    [node("Button",[rt(sizeDelta=[150,150]), img("Atlas/UI/circle","#FFFFFF66"), BTN],
        [node("Ring",[rt(sizeDelta=[132,132]), img("Atlas/UI/circle","#FFFFFFCC",raycastTarget=False)]),
         node("fly",[rt(sizeDelta=[110,110])],
            [node("Bonus_1",[rt(sizeDelta=[96,96]), img("Atlas/HUD/magnet",preserveAspect=True,raycastTarget=False)]),
             node("Bonus_2",[rt(sizeDelta=[96,96]), img("Atlas/HUD/bolt",preserveAspect=True,raycastTarget=False)]),
             node("Bonus_3",[rt(sizeDelta=[96,96]), img("Atlas/HUD/moneyBag",preserveAspect=True,raycastTarget=False)])]),
         node("Label",[rt(anchorMin=[0.5,0],anchorMax=[0.5,0],anchoredPosition=[0,4],sizeDelta=[112,34]), img("Atlas/UI/pill","#FF6B6B",type="sliced",raycastTarget=False)],
            [node("Text",[rt(**STRETCH), txt("FREE",22)])])])],
    "the flying reward bubble; a tap opens its offer", active=False)

root = node("Root",[rt(**STRETCH)],
   [bar_shadow, bg, left, arrow_btn("btnPre",[0,0],[62,400],"‹","to the previous factory, or back from the portal"),
    arrow_btn("btnNext",[1,0],[-62,400],"›","to the next factory"), portal, newfloor, spin, mult, setting, sign, fly])
win = {"comment": "The controls over the factory: collect, shop, missions, spin, the CEO column with the bonus timers, the arrows between factories, the portal, the new-floor hint, the multiplier badge, settings, sign-in and the flying reward.",
       "layer":"UI","components":[rt(**STRETCH), {"type":"WindowInfo","fields":{"windowType":"Normal"}}, {"type":"MainWindow"}],
       "children":[root]}
write("ui/Win_MainWindow.json", win)


# The currency bar. Its close control sits under the diamond pill, above the gear, where windows that ask
# for it (the shop) leave the screen free.
def pill(name, x, sprite, add_color, comment):
    return node(name,[rt(anchorMin=[0.5,0.5],anchorMax=[0.5,0.5],anchoredPosition=[x,0],sizeDelta=[300,76])],
      [node("Shadow",[rt(anchorMin=[0,0],anchorMax=[1,1],anchoredPosition=[0,-5],sizeDelta=[0,0]), img("Atlas/UI/pill","#1F2A4433",type="sliced",raycastTarget=False)]),
       node("Face",[rt(**STRETCH), img("Atlas/UI/pill","#FFFFFF",type="sliced",raycastTarget=False)]),
       node("imgIcon",[rt(anchorMin=[0,0.5],anchorMax=[0,0.5],anchoredPosition=[40,0],sizeDelta=[60,60]), img(sprite,preserveAspect=True,raycastTarget=False)]),
       node("Text",[rt(anchorMin=[0,0],anchorMax=[1,1],anchoredPosition=[-4,0],sizeDelta=[-152,0]), txt("0",34,"#1F2A44",bestFit=True,minSize=18,maxSize=34)]),
       node("BtnAdd",[rt(anchorMin=[1,0.5],anchorMax=[1,0.5],pivot=[1,0.5],anchoredPosition=[-8,0],sizeDelta=[60,60]), img("Atlas/UI/circle",add_color), {"type":"Button"}],
          [node("Text",[rt(anchorMin=[0,0],anchorMax=[1,1],anchoredPosition=[0,2],sizeDelta=[0,0]), txt("+",40)])])], comment)
up = node("up",[rt(anchorMin=[0,1],anchorMax=[1,1],pivot=[0.5,1],anchoredPosition=[0,-28],sizeDelta=[0,96])],
  [node("BG",[rt(**STRETCH)],[pill("Coin",-172,"Atlas/UI/coin","#5BD16A","cash; flying gold lands on its icon"),
                               pill("Diamond",172,"Atlas/UI/diamond","#5AD2FF","diamonds; flying diamonds land on its icon")]),
   node("btnClose",[rt(anchorMin=[1,0],anchorMax=[1,0],pivot=[1,1],anchoredPosition=[-24,-16],sizeDelta=[88,88]), img("Atlas/UI/circle","#FFFFFF"), {"type":"Button"}],
      [node("Text",[rt(**STRETCH), txt("×",52,"#1F2A44")])], "closes the window that asked for it (the shop)")])
win={"comment":"The currency bar: cash and diamond pills balanced across the top, and a close control shown only when asked for.",
     "layer":"UI","components":[rt(**STRETCH),{"type":"WindowInfo","fields":{"windowType":"Normal"}},{"type":"TopDataWindow"}],
     "children":[node("Root",[rt(**STRETCH)],[up])]}
write("ui/Win_TopDataWindow.json", win)
