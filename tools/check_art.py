"""Checks the generated art against docs/formats.md and against the names the game looks up: every
skeleton's bones, slots, regions and animations, the frame set and layout of the title screen, and the
firefly particles. Prints one line per fault and exits 1 if there was any.

    check_art.py RESOURCES_DIR
"""

import json
import os
import re
import subprocess
import sys

import cairo

SKELETONS = {  # skeleton, atlas, animations the game plays
    "Res/Spine/DH/skeletonfengmian.json": ("Res/Spine/DH/Tolva.atlas", ["Start", "Still"]),
    "Res/Spine/loading/skeleton.json": ("Res/Spine/loading/loading.atlas", ["action1"]),
    "Diamond/stone7_Effect/skeleton.json": ("Diamond/stone7_Effect/stone7_guang.atlas", ["action2"]),
    "Diamond/stone9_iphone/skeleton.json": ("Diamond/stone9_iphone/stone9_iphone.atlas",
                                            ["action1"] + [f"stone{k}_iphone" for k in range(7)]),
}
for _k in range(9):
    _folder = f"Diamond/stone{_k}_iphone"
    SKELETONS[f"{_folder}/skeleton.json"] = (f"{_folder}/stone{_k}_iphone.atlas", ["action1", "action2"])

LAYOUT = "Res/UI/ui_start.json"
LAYOUT_WIDGETS = {"root": "Panel", "bg": "ImageView", "logo": "ImageView", "start": "Button",
                  "endless": "Button", "more": "Button", "start_0": "Button", "endless_0": "Button",
                  "more_1": "Button"}
MENU_LAYOUT = "Res/UI/ui_mainInterface.json"
MENU_WIDGETS = {"jinbi": "ImageView", "tili": "ImageView", "number": "TextAtlas", "mallIcon": "Button",
                "roleIcon_1": "Button", "roleIcon_2": "Button", "talentIcon": "Button", "skillIcon": "Button",
                "setIcon": "Button", "max": "Text", "now": "Text", "reward": "ImageView", "reward_tishi": "Panel",
                "lingqu": "Button", "colorLayer": "Panel", **{f"icon{k}": "ImageView" for k in (1, 2, 3)},
                **{f"number{k}": "Text" for k in (1, 2, 3)}}
IMAGES = ["Image/logo.png", "Image/logo2.png", "Image/btn_x.png", "Diamond/click.png", "Image/zhizhen.png"]
PARTICLES = "Effect/firefly_1.plist"

faults = []


def fault(msg):
    faults.append(msg)
    print(f"check_art: {msg}")


def read_atlas(path):
    regions, image = {}, None
    for line in open(path):
        parts = line.split("#", 1)[0].split()
        if parts[:1] == ["image"]:
            image = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(path), parts[1]))
        elif parts[:1] == ["region"]:
            regions[parts[1]] = tuple(int(v) for v in parts[2:6])
    if image is None:
        fault(f"{path}: no image line")
        return regions
    for name, (x, y, w, h) in regions.items():
        if x < 0 or y < 0 or x + w > image.get_width() or y + h > image.get_height():
            fault(f"{path}: region {name} lies outside the image")
    return regions


def check_keys(where, keys, duration, fields):
    times = [k.get("time") for k in keys]
    if times != sorted(times):
        fault(f"{where}: key times not in order")
    if times and (times[0] < 0 or times[-1] > duration + 1e-6):
        fault(f"{where}: keys outside 0..{duration}")
    for k in keys:
        missing = [f for f in fields if f not in k]
        if missing:
            fault(f"{where}: key at {k.get('time')} lacks {missing}")
        if k.get("curve") not in (None, "stepped", "ease"):
            fault(f"{where}: unknown curve {k['curve']}")


def check_skeleton(res, rel, atlas_rel, wanted):
    path = os.path.join(res, rel)
    doc = json.load(open(path))
    regions = read_atlas(os.path.join(res, atlas_rel))
    seen = set()
    for b in doc["bones"]:
        if b.get("parent") is not None and b["parent"] not in seen:
            fault(f"{rel}: bone {b['name']} listed before its parent")
        seen.add(b["name"])
    slots = {s["name"]: s for s in doc["slots"]}
    for s in doc["slots"]:
        if s["bone"] not in seen:
            fault(f"{rel}: slot {s['name']} on unknown bone {s['bone']}")
        if s.get("region") is not None and s["region"] not in regions:
            fault(f"{rel}: slot {s['name']} shows unknown region {s['region']}")
        if s.get("blend", "normal") not in ("normal", "additive"):
            fault(f"{rel}: slot {s['name']} has blend {s['blend']}")
    anims = doc.get("animations", {})
    for name in wanted:
        if name not in anims:
            fault(f"{rel}: no animation {name}")
    for name, a in anims.items():
        dur = a.get("duration", 0)
        if dur <= 0:
            fault(f"{rel}/{name}: no duration")
        for bone, tls in a.get("bones", {}).items():
            if bone not in seen:
                fault(f"{rel}/{name}: keys for unknown bone {bone}")
            for kind, keys in tls.items():
                fields = {"translate": ("x", "y"), "scale": ("x", "y"), "rotate": ("angle",)}.get(kind)
                if fields is None:
                    fault(f"{rel}/{name}: unknown bone timeline {kind}")
                    continue
                check_keys(f"{rel}/{name}/{bone}/{kind}", keys, dur, fields)
        for slot, tls in a.get("slots", {}).items():
            if slot not in slots:
                fault(f"{rel}/{name}: keys for unknown slot {slot}")
            for k in tls.get("region", []):
                if k["name"] is not None and k["name"] not in regions:
                    fault(f"{rel}/{name}/{slot}: unknown region {k['name']}")
            check_keys(f"{rel}/{name}/{slot}/region", tls.get("region", []), dur, ("name",))
            check_keys(f"{rel}/{name}/{slot}/color", tls.get("color", []), dur, ("color",))
            for k in tls.get("color", []):
                if not re.fullmatch(r"[0-9a-f]{8}", k["color"]):
                    fault(f"{rel}/{name}/{slot}: bad colour {k['color']}")
    return len(doc["bones"]), len(doc["slots"]), sorted(anims)


def check_layout(res, layout=LAYOUT, wanted=LAYOUT_WIDGETS):
    folder = os.path.join(res, os.path.dirname(layout))
    doc = json.load(open(os.path.join(res, layout)))
    frames = {}
    for tex in doc.get("textures", []):
        text = open(os.path.join(folder, tex)).read()
        image = re.search(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text).group(1)
        img = cairo.ImageSurface.create_from_png(os.path.join(folder, image))
        for m in re.finditer(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*"
                             r"<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>", text):
            x, y, w, h = (int(v) for v in m.group(2, 3, 4, 5))
            frames[m.group(1)] = (w, h)
            if x + w > img.get_width() or y + h > img.get_height():
                fault(f"{tex}: frame {m.group(1)} lies outside {image}")
    found = {}

    def walk(w):
        found[w["name"]] = w
        for key in ("image", "normal", "pressed", "disabled"):
            if key in w and w.get("resType", "frame") == "frame" and w[key] not in frames:
                fault(f"{layout}: {w['name']}.{key} names unknown frame {w[key]}")
        for child in w.get("children", []):
            walk(child)

    walk(doc["root"])
    for name, kind in wanted.items():
        if name not in found:
            fault(f"{layout}: no widget {name}")
        elif found[name]["type"] != kind:
            fault(f"{layout}: {name} is a {found[name]['type']}, not a {kind}")
    return found


def check_particles(res):
    path = os.path.join(res, PARTICLES)
    text = open(path).read()
    vals = dict(re.findall(r"<key>([^<]+)</key>\s*<(?:real|integer|string)>([^<]*)<", text))
    for key in ("maxParticles", "duration", "particleLifespan", "textureFileName"):
        if key not in vals:
            fault(f"{PARTICLES}: no {key}")
    texture = os.path.join(os.path.dirname(path), vals.get("textureFileName", ""))
    if "textureFileName" in vals and not os.path.exists(texture):
        fault(f"{PARTICLES}: texture {vals['textureFileName']} missing")
    return vals


STAGE_MAP = "Res/UI/ui_chooseStage.json"
STAGE_MAP_FRAMES = ["stageButton1.png", "stageBoss_01.png", "other_star_1.png"]  # set by the game at run time


def check_stage_map(res):
    """The map's layout: every widget the game looks up, every picture it names, a map image that fits
    one texture."""
    folder = os.path.join(res, os.path.dirname(STAGE_MAP))
    doc = json.load(open(os.path.join(res, STAGE_MAP)))
    frames = set()
    for tex in doc.get("textures", []):
        frames.update(re.findall(r"<key>([^<]+\.png)</key>\s*<dict>", open(os.path.join(folder, tex)).read()))
    found = {}

    def walk(w, parent):
        found.setdefault(w["name"], (w, parent))
        for key in ("image", "normal", "pressed", "disabled", "charMap"):
            if key not in w:
                continue
            if key == "charMap" or w.get("resType", "frame") == "file":
                if not os.path.exists(os.path.join(folder, w[key])):
                    fault(f"{STAGE_MAP}: {w['name']}.{key} names missing file {w[key]}")
            elif w[key] not in frames:
                fault(f"{STAGE_MAP}: {w['name']}.{key} names unknown frame {w[key]}")
        for child in w.get("children", []):
            walk(child, w["name"])

    walk(doc["root"], None)
    wanted = {"bg": ("ImageView", "root"), "stageLocation": ("Panel", "bg"), "stageButton": ("Button", "root"),
              "stageBoss": ("Button", "root"), "number": ("TextAtlas", "stageButton")}
    wanted.update({f"stage{i}": ("ImageView", "stageLocation") for i in range(1, 101)})
    wanted.update({f"cloud_{k}": ("ImageView", "bg") for k in range(1, 10)})
    wanted.update({f"star{k}": ("ImageView", "stageButton") for k in range(1, 4)})
    for name, (kind, parent) in wanted.items():
        if name not in found:
            fault(f"{STAGE_MAP}: no widget {name}")
        elif (found[name][0]["type"], found[name][1]) != (kind, parent):
            fault(f"{STAGE_MAP}: {name} is a {found[name][0]['type']} in {found[name][1]}, not a {kind} in {parent}")
    for template in ("stageButton", "stageBoss"):
        names = {c["name"] for c in found.get(template, ({}, None))[0].get("children", [])}
        if names != {"number", "star1", "star2", "star3"}:
            fault(f"{STAGE_MAP}: {template} holds {sorted(names)}")
    for frame in STAGE_MAP_FRAMES:
        if frame not in frames:
            fault(f"{STAGE_MAP}: its frame sets lack {frame}")
    bg = found.get("bg", ({}, None))[0]
    if bg.get("image", "").endswith(".jpg"):
        out = subprocess.run(["identify", "-format", "%w %h", os.path.join(folder, bg["image"])],
                             capture_output=True, text=True).stdout.split()
        if len(out) != 2 or int(out[0]) != 540 or int(out[1]) > 8192:
            fault(f"{STAGE_MAP}: the map {bg['image']} is {out}, not 540 wide and at most 8192 tall")
    return len(found)


def main():
    res = sys.argv[1]
    for rel, (atlas, wanted) in sorted(SKELETONS.items()):
        bones, slots, anims = check_skeleton(res, rel, atlas, wanted)
        print(f"{rel}: {bones} bones, {slots} slots, animations {', '.join(anims)}")
    widgets = check_layout(res)
    print(f"{LAYOUT}: widgets {', '.join(sorted(widgets))}")
    print(f"{MENU_LAYOUT}: {len(check_layout(res, MENU_LAYOUT, MENU_WIDGETS))} widgets")
    print(f"{STAGE_MAP}: {check_stage_map(res)} widgets")
    vals = check_particles(res)
    print(f"{PARTICLES}: {vals.get('maxParticles')} particles, duration {vals.get('duration')}")
    for rel in IMAGES:
        if not os.path.exists(os.path.join(res, rel)):
            fault(f"missing {rel}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
