#!/usr/bin/env python3
"""Writes the library symbols (assets/library/*.json): the layouts of the framework screens
and bars (the shared dialogs and the back bar come from gen_dialogs.py), the shared button and panel art they use, and the small animated clips.

Conventions: a button is a clip whose first child "art" is a two-frame clip (frame 1 up,
frame 2 pressed, both stopped) with its caption in a text child "_txt" above it; panels are
rounded boxes in the game's palette; texts use Arial (Liberation Sans / IPA Gothic)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "library")

NIGHT, PANEL, EDGE, GOLD, GOLD_DARK, CREAM = "#1D1B3A", "#2E2A5A", "#8C7BD9", "#F2C14E", "#A8761B", "#FFF6DC"
BUTTONS = {  # colour name -> (face, pressed face, rim)
    "blue": ("#3A7BD5", "#285DA8", "#10264A"),
    "green": ("#37B24D", "#2B8A3E", "#0F4A14"),
    "red": ("#E03131", "#B02525", "#5C0E0E"),
    "gold": ("#F2C14E", "#D9A53A", "#6B4A00"),
    "purple": ("#8E44AD", "#6E2F8A", "#3E0E5C"),
    "grey": ("#6C6A80", "#55536A", "#2A2838"),
}

parts = {}  # shared art symbols, written to parts.json


def text(name, x, y, w, h, size=22, color="#FFFFFF", align="center", bold=False, **extra):
    t = {"w": w, "h": h, "size": size, "color": color, "align": align}
    if bold:
        t["bold"] = True
    t.update(extra)
    c = {"text": t, "x": x, "y": y}
    if name:
        c["name"] = name
    return c


def rect(x, y, w, h, fill, radius=0, alpha=1.0, line=0, line_color="#000000", name=None):
    item = {"rect": [x, y, w, h], "fill": fill}
    if radius:
        item["radius"] = radius
    if alpha != 1.0:
        item["alpha"] = alpha
    if line:
        item["line"] = line
        item["lineColor"] = line_color
    c = {"shape": [item]}
    if name:
        c["name"] = name
    return c


def button_art(w, h, color):
    key = f"BtnArt_{color}_{w}x{h}"
    if key not in parts:
        face, pressed, rim = BUTTONS[color]
        up = [{"rect": [0, 0, w, h], "radius": min(20, h // 2), "fill": rim},
              {"rect": [3, 3, w - 6, h - 10], "radius": min(18, h // 2 - 3), "fill": face},
              {"rect": [10, 6, w - 20, (h - 10) // 3], "radius": min(10, h // 6), "fill": "#FFFFFF", "alpha": 0.25}]
        down = [{"rect": [0, 4, w, h - 4], "radius": min(20, h // 2), "fill": rim},
                {"rect": [3, 7, w - 6, h - 12], "radius": min(18, h // 2 - 3), "fill": pressed}]
        parts[key] = {"frames": 2, "stops": "all", "labels": {"up": 1, "down": 2},
                      "children": [{"shape": up, "to": 1}, {"shape": down, "from": 2}]}
    return key


def button(name, x, y, w, h, caption="", color="blue", size=None, caption_name="_txt", caption_color="#FFFFFF"):
    size = size or max(14, min(28, h // 2 - 4))
    children = [{"name": "art", "symbol": button_art(w, h, color)}]
    if caption_name:
        children.append(text(caption_name, 4, (h - size * 1.35) / 2 - 2, w - 8, round(size * 1.4), size, caption_color,
                             bold=True, value=caption))
    return {"name": name, "x": x, "y": y, "clip": {"children": children}}


def icon_button(name, x, y, w, h, picture, color="blue", pw=None, ph=None):
    children = [{"name": "art", "symbol": button_art(w, h, color)}]
    pw, ph = pw or h - 16, ph or h - 16
    children.append({"picture": picture, "x": (w - pw) / 2, "y": (h - ph) / 2 - 2, "w": pw, "h": ph})
    return {"name": name, "x": x, "y": y, "clip": {"children": children}}


def panel(w, h, fill=PANEL, edge=EDGE, title_band=False):
    key = f"Panel_{w}x{h}" + ("_band" if title_band else "") + ("" if fill == PANEL else "_" + fill[1:])
    if key not in parts:
        items = [{"rect": [0, 0, w, h], "radius": 24, "fill": "#000000", "alpha": 0.35},
                 {"rect": [0, 0, w, h - 6], "radius": 24, "fill": edge},
                 {"rect": [5, 5, w - 10, h - 16], "radius": 20, "fill": fill}]
        if title_band:
            items.append({"rect": [5, 5, w - 10, 58], "radius": 20, "fill": "#3F3A78"})
            items.append({"rect": [24, 62, w - 48, 3], "fill": GOLD, "alpha": 0.8})
        parts[key] = {"children": [{"shape": items}]}
    return {"symbol": key}


def at(child, x, y, **more):
    c = dict(child)
    c["x"], c["y"] = x, y
    c.update(more)
    return c


def clip(*children, **opts):
    d = dict(opts)
    d["children"] = list(children) + list(opts.get("children", []))
    return d


def named_clip(name, x, y, *children, **opts):
    return {"name": name, "x": x, "y": y, "clip": clip(*children, **opts)}


def input_box(name, x, y, w, h, prompt="", password=False, max_chars=0, size=22):
    bg = rect(x - 6, y - 4, w + 12, h + 8, CREAM, radius=10, line=2, line_color=GOLD_DARK)
    t = text(name, x, y, w, h, size, "#1D1B3A", "left", input=True, value=prompt)
    if password:
        t["text"]["password"] = True
    if max_chars:
        t["text"]["maxChars"] = max_chars
    return [bg, t]


symbols = {}


def hints():
    # Both hints are shown at (0, 0) unless the caller moves them, so their art carries its own
    # place on the stage: the tap hint near the foot of the stage, the shake hint low enough
    # that the reveal's offset of -420 brings it to the middle.
    tx, ty = 320, 830
    tap = clip(frames=24, children=[
        {"shape": [{"ellipse": [-40, -40, 80, 80], "fill": "#FFFFFF", "alpha": 0.5}], "x": tx, "y": ty,
         "keys": [{"frame": 1, "scaleX": 0.4, "scaleY": 0.4, "alpha": 1}, {"frame": 24, "scaleX": 1.3, "scaleY": 1.3, "alpha": 0}]},
        {"picture": "hand", "x": tx - 6, "y": ty - 4, "w": 64, "h": 80,
         "keys": [{"frame": 1, "y": ty - 4}, {"frame": 8, "y": ty + 10}, {"frame": 16, "y": ty - 4}, {"frame": 24, "y": ty - 4}]},
        text("", tx - 150, ty + 80, 300, 40, 26, "#FFFFFF", value="TAP", bold=True)])
    symbols["ClickTip_DB_view"] = tap
    sx, sy = 320, 800
    shake = clip(frames=24, children=[
        {"picture": "phone", "x": sx - 40, "y": sy - 70, "w": 80, "h": 140,
         "keys": [{"frame": 1, "rotation": -15}, {"frame": 6, "rotation": 15}, {"frame": 12, "rotation": -15},
                  {"frame": 18, "rotation": 15}, {"frame": 24, "rotation": -15}]},
        text("", sx - 120, sy + 80, 240, 40, 26, "#FFFFFF", value="SHAKE!", bold=True)])
    symbols["ShakeTip_DB_view"] = shake
    symbols["Image_Loading"] = clip(frames=12, children=[
        {"shape": [{"ellipse": [-20, -20, 40, 40], "line": 5, "lineColor": "#FFFFFF", "lineAlpha": 0.3},
                   {"rect": [-3, -22, 6, 12], "radius": 3, "fill": GOLD}],
         "keys": [{"frame": 1, "rotation": 0}, {"frame": 12, "rotation": 330}]}])
    symbols["Image_Error"] = clip(rect(-20, -20, 40, 40, "#5A5A6E", radius=8),
                                  text("", -20, -18, 40, 36, 26, "#FFFFFF", value="!", bold=True))
    symbols["loading_Icon"] = clip(frames=12, children=[
        {"shape": [{"ellipse": [-30, -30, 60, 60], "line": 6, "lineColor": GOLD, "lineAlpha": 0.4},
                   {"ellipse": [-8, -38, 16, 16], "fill": GOLD}],
         "keys": [{"frame": 1, "rotation": 0}, {"frame": 12, "rotation": 330}]}])


def title_screens():
    for suffix, lang in (("", "EN"), ("_JP", "JP")):
        start = "START" if lang == "EN" else "スタート"
        start_clip = {"name": "confirm_start_DB", "x": 170, "y": 640, "clip": clip(
            {"name": "art", "symbol": button_art(300, 96, "gold")},
            {"shape": [{"rect": [-8, -8, 316, 112], "radius": 30, "line": 6, "lineColor": "#FFF0A0"}],
             "keys": [{"frame": 1, "alpha": 0.0}, {"frame": 12, "alpha": 1.0}, {"frame": 24, "alpha": 0.0}]},
            text("_txt", 0, 22, 300, 50, 40, "#FFFFFF", bold=True, value=start),
            frames=24)}
        symbols[f"Game_Start_POP{suffix}_view"] = clip(
            {"picture": "title_art", "x": 0, "y": 0, "w": 640, "h": 960, "mouseEnabled": False},
            start_clip,
            button("change_DB", 170, 760, 300, 70, "Facebook" if lang == "EN" else "Facebookでログイン", "blue", 24),
            button("logout_DB", 170, 760, 300, 70, "Log out" if lang == "EN" else "ログアウト", "grey", 24),
            text("Txt_Ver_EB", 400, 920, 230, 30, 18, "#FFFFFF", "right"))
    symbols["LoginOption_CP_view"] = clip(
        at(panel(400, 330), 0, 0),
        button("btnFB_DB", 40, 30, 320, 76, "Facebook", "blue"),
        button("btnOT_DB", 40, 126, 320, 76, "Account Login", "green"),
        button("btnREG_DB", 40, 222, 320, 76, "Register", "gold"))


def new_player():
    symbols["Pet_Selecting_POP_view"] = clip(
        text("Txt_static1_EB", 20, 56, 600, 56, 40, NIGHT, bold=True),
        rect(130, 134, 380, 136, "#FFFFFF", radius=24, alpha=0.35),
        text("Txt_statichint_EB", 20, 280, 600, 36, 22, "#5A3A00"),
        {"shape": [{"ellipse": [170, 600, 300, 60], "fill": "#000000", "alpha": 0.15}]},
        rect(40, 668, 560, 150, "#FFFFFF", radius=20, alpha=0.55, line=3, line_color=GOLD_DARK),
        text("Txt_PetExpain_EB", 60, 680, 520, 90, 22, NIGHT, "left", wrap=True, multiline=True),
        text("Txt_static2_EB", 60, 775, 520, 36, 18, "#6B4A00"),
        button("return_DB", 60, 850, 220, 76, "Back", "red"),
        button("confirmleft_DB", 360, 850, 220, 76, "OK", "green"))
    symbols["Name_Input_POP_view"] = clip(
        at(panel(540, 420, title_band=True), 50, 250),
        text("Txt_static1_EB", 70, 264, 500, 44, 30, GOLD, bold=True),
        text("Txt_static2_EB", 70, 340, 500, 36, 22, "#FFFFFF"),
        *input_box("Txt_Name_EB", 120, 400, 400, 48, max_chars=9, size=28),
        button("cancel_DB", 90, 540, 210, 76, "Back", "red"),
        button("confirm_DB", 340, 540, 210, 76, "OK", "green"))
    symbols["Gender_Select_POP_view"] = clip(
        at(panel(540, 360), 50, 300),
        button("male_DB", 90, 420, 200, 120, "♂", "blue", 60),
        button("female_DB", 350, 420, 200, 120, "♀", "red", 60))


def account_boxes():
    # Both boxes open at (22, 22): 596 wide, they sit centred on the stage. A dim backdrop under
    # each covers the stage from there.
    dim = rect(-22, -22, 640, 960, "#000000", alpha=0.5)
    check = {"name": "checkbox_DB", "x": 50, "y": 330, "clip": clip(
        rect(0, 0, 48, 48, CREAM, radius=8, line=3, line_color=GOLD_DARK))}
    ok = {"name": "okmc_DB", "x": 318, "y": 400, "clip": clip(
        {"name": "art", "symbol": button_art(230, 70, "green")},
        text("Txt_Confirm_EB", 4, 16, 222, 38, 26, "#FFFFFF", bold=True))}
    panel_children = [
        at(panel(596, 600, title_band=True), 0, 0),
        text("Txt_Title_EB", 20, 14, 556, 44, 28, GOLD, bold=True),
        text("_txt_acount", 40, 90, 516, 30, 20, "#FFFFFF", "left"),
        *input_box("Txt_Account_EB", 46, 126, 504, 44),
        text("_txt_password", 40, 196, 516, 30, 20, "#FFFFFF", "left"),
        *input_box("Txt_Password_EB", 46, 232, 504, 44, password=True),
        check,
        text("_txt_save", 110, 340, 440, 30, 20, "#FFFFFF", "left"),
        ok,
        button("cancelmc_DB", 48, 400, 230, 70, "Cancel", "red", 26),
        button("registermc_DB", 48, 500, 230, 60, "Register", "gold", 22),
        at(button("forgetmc_DB", 318, 500, 230, 60, "Forgot?", "grey", 20), 318, 500, visible=False),
        at(text("Txt_Direct_EB", 40, 566, 516, 26, 16, "#C8C8D8"), 40, 566, visible=False)]
    temp = {"name": "temp_DB", "x": 0, "y": 620, "clip": clip(
        at(panel(596, 180), 0, 0),
        text("Txt_static1_EB", 24, 20, 548, 70, 18, "#FFFFFF", "left", wrap=True, multiline=True),
        button("delcache_DB", 183, 96, 230, 62, "Clear Data", "red", 22))}
    symbols["LoginBox_CP_view"] = clip(dim, {"name": "panel_DB", "x": 0, "y": 0, "clip": clip(*panel_children)}, temp)
    reg = [dim, at(panel(596, 680, title_band=True), 0, 0),
           text("Txt_title_EB", 20, 14, 556, 44, 28, GOLD, bold=True)]
    for i, (label, field, problem, pw) in enumerate((("Txt_acount_EB", "Txt_Account_EB", "Txt_AccountProblem_EB", False),
                                                      ("Txt_password_EB", "Txt_Password_EB", "Txt_PassProblem_EB", True),
                                                      ("Txt_confirm_EB", "Txt_PwdReinput_EB", "Txt_ReinputProblem_EB", True))):
        y = 86 + i * 150
        reg.append(text(label, 40, y, 516, 30, 20, "#FFFFFF", "left"))
        reg.extend(input_box(field, 46, y + 36, 504, 44, password=pw))
        reg.append(text(problem, 40, y + 90, 516, 28, 16, "#FF8787", "left"))
    reg += [button("cancelmc_DB", 48, 560, 230, 76, "Cancel", "red", 26),
            button("okmc_DB", 318, 560, 230, 76, "OK", "green", 26)]
    symbols["RegisterBox_CP_view"] = clip(*reg)


def hub_bar():
    names = [("explore_DB", "Explore", "green"), ("pet_DB", "Pets", "blue"), ("shop_DB", "Shop", "gold"),
             ("summon_DB", "Summon", "purple"), ("PVP_DB", "Arena", "red"), ("social_DB", "Friends", "blue"),
             ("other_DB", "More", "grey")]
    bar = [rect(0, 955, 640, 110, NIGHT, alpha=0.92), rect(0, 955, 640, 4, GOLD)]
    bar.append(at(button("home_DB", 4, 965, 84, 84, "Home", "gold", 18), 4, 965, visible=False))
    icons = {"explore_DB": "hub_explore", "pet_DB": "hub_pets", "shop_DB": "cart", "summon_DB": "hub_summon",
             "PVP_DB": "hub_arena", "social_DB": "hub_friends", "other_DB": "hub_more"}
    for i, (name, label, color) in enumerate(names):
        # Icon above, caption below: each button reads at a glance and leaves the badge corner free.
        b = button(name, 8 + i * 90, 965, 86, 84, label, color, 16)
        caption = b["clip"]["children"][1]
        caption["y"] = 50
        b["clip"]["children"].insert(1, {"picture": icons[name], "x": 24, "y": 8, "w": 38, "h": 38})
        bar.append(b)
    bar.append(button("up_DB", 560, 915, 72, 40, "▲", "gold", 20))
    bar.append(button("down_DB", 560, 915, 72, 40, "▼", "gold", 20))
    ticker = {"name": "textScroll_DB", "x": 0, "y": 822, "clip": clip(
        rect(0, 0, 640, 34, "#000000", alpha=0.55),
        text("_txt", 10, 4, 620, 28, 18, "#FFF0A0", "left"))}
    panes = {"sell_DB": (2, 2), "petDic_DB": (3, 3), "bag_DB": (1, 1), "compound_DB": (3, 3),
             "friend_DB": (1, 1), "evo_DB": (2, 2), "hint_DB": (0, 1)}
    info_children = [rect(0, 0, 640, 66, NIGHT, alpha=0.85), rect(0, 0, 640, 3, GOLD, alpha=0.8)]
    for pane, (labels, slots) in panes.items():
        kids = []
        if labels == 0:
            kids.append(text("Txt_Item0", 20, 12, 600, 44, 20, "#FFFFFF", wrap=True, multiline=True))
        else:
            width = 620 // labels
            for k in range(labels):
                kids.append(text(f"_txt{k + 1}", 10 + k * width, 4, width - 10, 26, 16, GOLD))
            for k in range(slots):
                kids.append(text(f"Txt_Item{k}", 10 + k * width, 30, width - 10, 30, 20, "#FFFFFF"))
        info_children.append({"name": pane, "x": 0, "y": 0, "visible": False, "clip": clip(*kids)})
    info = {"name": "commonInfo_CP", "x": 0, "y": 756, "clip": clip(*info_children)}
    symbols["Common_POP_view"] = clip(info, ticker, {"name": "buttonBar_DB", "x": 0, "y": 0, "clip": clip(*bar)})
    # The assistant stands at the bar's left, its feet above the buttons; the bar places it at
    # y = 960 - height, so an invisible spacer gives it its full height, and the home label goes
    # at (49, 400) on its robe. Its empty parts are transparent: taps there reach the buttons.
    symbols["writer"] = clip(frames=24, children=[
        {"shape": [{"ellipse": [40, 414, 200, 32], "fill": "#000000", "alpha": 0.3}]},
        {"picture": "writer_fig", "x": 20, "y": 70, "w": 260, "h": 356,
         "keys": [{"frame": 1, "y": 70}, {"frame": 12, "y": 60}, {"frame": 24, "y": 70}]},
        {"visible": False, "shape": [{"rect": [0, 0, 300, 600], "fill": "#000000"}]}])


def header():
    def bar(name, x, y, w, h, fill):
        return {"name": name, "x": x, "y": y, "clip": clip(rect(0, 0, w, h, fill, radius=h // 2))}

    symbols["PlayerInfo_POP_view"] = clip(
        rect(0, 0, 640, 150, NIGHT, alpha=0.9),
        rect(0, 146, 640, 4, GOLD),
        rect(20, 44, 370, 18, "#000000", radius=9, alpha=0.6),
        bar("experience_bar_DB", 22, 46, 366, 14, "#4DABF7"),
        {"picture": "energy_icon", "x": 16, "y": 68, "w": 34, "h": 34},
        rect(54, 74, 200, 22, "#000000", radius=11, alpha=0.6),
        bar("strength_bar_DB", 56, 76, 196, 18, "#37B24D"),
        text("Txt_strength_value_EB", 56, 72, 196, 26, 18, "#FFFFFF"),
        text("staminaTime_DB", 258, 72, 110, 26, 16, "#C8C8D8", "left"),
        {"picture": "pvp_energy_icon", "x": 16, "y": 106, "w": 34, "h": 34},
        rect(54, 112, 200, 22, "#000000", radius=11, alpha=0.6),
        bar("PVPStrength_bar_DB", 56, 114, 196, 18, "#E64980"),
        text("Txt_PVPStrength_value_EB", 56, 110, 196, 26, 18, "#FFFFFF"),
        text("pvpStaminaTime_DB", 258, 110, 110, 26, 16, "#C8C8D8", "left"),
        icon_button("strength_DB", 372, 68, 40, 36, "plus", "green", 24, 24),
        icon_button("pvp_strength_DB", 372, 106, 40, 36, "plus", "red", 24, 24),
        {"picture": "gem", "x": 604, "y": 62, "w": 30, "h": 30},
        {"picture": "coin", "x": 604, "y": 104, "w": 30, "h": 30},
        icon_button("go_store_DB", 428, 4, 72, 40, "cart", "gold", 28, 28))


def extra_pictures():
    """Small pictures the layouts above use, kept beside the other generated pictures."""
    from svg import doc, write
    pics = os.path.join(HERE, "..", "assets", "pictures")
    write(pics, "back_arrow", doc(40, 40, '<path d="M26 6 L10 20 L26 34" stroke="#FFFFFF" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'))
    write(pics, "plus", doc(28, 28, '<path d="M14 4 V24 M4 14 H24" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>'))
    write(pics, "cart", doc(36, 36, '<path d="M3 6 H9 L13 24 H29 L33 11 H11" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linejoin="round"/><circle cx="15" cy="30" r="3" fill="#FFFFFF"/><circle cx="27" cy="30" r="3" fill="#FFFFFF"/>'))
    write(pics, "coin", doc(32, 32, '<circle cx="16" cy="16" r="14" fill="#F2C14E" stroke="#A8761B" stroke-width="3"/><circle cx="16" cy="16" r="8" fill="none" stroke="#A8761B" stroke-width="2"/>'))
    write(pics, "gem", doc(32, 32, '<path d="M8 4 H24 L30 12 L16 29 L2 12 Z" fill="#5BDDEA" stroke="#286A9A" stroke-width="2.5" stroke-linejoin="round"/><path d="M2 12 H30 M11 4 L16 29 L21 4" stroke="#286A9A" stroke-width="1.5" fill="none"/>'))
    write(pics, "energy_icon", doc(32, 32, '<path d="M18 2 L6 18 H15 L12 30 L26 12 H17 Z" fill="#8CE99A" stroke="#2B8A3E" stroke-width="2" stroke-linejoin="round"/>'))
    write(pics, "pvp_energy_icon", doc(32, 32, '<path d="M18 2 L6 18 H15 L12 30 L26 12 H17 Z" fill="#FFA8C5" stroke="#A02C58" stroke-width="2" stroke-linejoin="round"/>'))
    ink = 'stroke="#1D1B3A" stroke-width="2.5" stroke-linejoin="round"'
    write(pics, "hub_explore", doc(40, 40, f'<circle cx="20" cy="20" r="16" fill="#FFF6DC" {ink}/><path d="M20 8 L25 20 L20 32 L15 20 Z" fill="#E03131" {ink}/><circle cx="20" cy="20" r="3" fill="#1D1B3A"/>'))
    write(pics, "hub_pets", doc(40, 40, f'<ellipse cx="20" cy="27" rx="10" ry="8" fill="#FFF6DC" {ink}/><circle cx="9" cy="16" r="4.5" fill="#FFF6DC" {ink}/><circle cx="16" cy="9" r="4.5" fill="#FFF6DC" {ink}/><circle cx="24" cy="9" r="4.5" fill="#FFF6DC" {ink}/><circle cx="31" cy="16" r="4.5" fill="#FFF6DC" {ink}/>'))
    write(pics, "hub_summon", doc(40, 40, f'<circle cx="20" cy="20" r="16" fill="#3E0E5C" {ink}/><path d="M20 5 L24 16 L35 16 L26 23 L29 34 L20 27 L11 34 L14 23 L5 16 L16 16 Z" fill="#F2C14E" {ink}/>'))
    write(pics, "hub_arena", doc(40, 40, f'<path d="M7 7 L27 27 M33 7 L13 27" stroke="#1D1B3A" stroke-width="8" stroke-linecap="round"/><path d="M7 7 L27 27 M33 7 L13 27" stroke="#E8EEF8" stroke-width="4.5" stroke-linecap="round"/><path d="M22 30 L30 22 M10 22 L18 30" stroke="#A8761B" stroke-width="5" stroke-linecap="round"/>'))
    write(pics, "hub_friends", doc(40, 40, f'<circle cx="14" cy="14" r="6" fill="#FFF6DC" {ink}/><path d="M3 33 Q3 22 14 22 Q25 22 25 33 Z" fill="#FFF6DC" {ink}/><circle cx="27" cy="13" r="6" fill="#8CE99A" {ink}/><path d="M17 32 Q17 21 27 21 Q37 21 37 32 Z" fill="#8CE99A" {ink}/>'))
    write(pics, "hub_more", doc(40, 40, f'<circle cx="8" cy="20" r="5" fill="#FFF6DC" {ink}/><circle cx="20" cy="20" r="5" fill="#FFF6DC" {ink}/><circle cx="32" cy="20" r="5" fill="#FFF6DC" {ink}/>'))
    write(pics, "hand", doc(64, 80, '<path d="M22 8 Q22 2 28 2 Q34 2 34 8 V34 L52 38 Q60 40 58 50 L54 72 Q52 78 44 78 H26 Q20 78 16 72 L4 52 Q2 46 8 44 Q14 42 18 48 L22 54 Z" fill="#FFFFFF" stroke="#1D1B3A" stroke-width="3" stroke-linejoin="round"/>'))
    write(pics, "phone", doc(80, 140, '<rect x="4" y="4" width="72" height="132" rx="12" fill="#2E2A5A" stroke="#FFFFFF" stroke-width="4"/><rect x="12" y="18" width="56" height="96" rx="4" fill="#4DABF7"/><circle cx="40" cy="124" r="5" fill="#FFFFFF"/>'))
    title = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3B2F7A"/><stop offset="1" stop-color="#0F0D24"/></linearGradient></defs>'
             '<rect width="640" height="960" fill="url(#sky)"/>'
             '<circle cx="320" cy="330" r="180" fill="#F2C14E" opacity="0.18"/><circle cx="320" cy="330" r="120" fill="#F2C14E" opacity="0.2"/>'
             '<path d="M0 600 Q160 520 320 580 T640 560 L640 960 L0 960 Z" fill="#1A3A2A"/>'
             '<path d="M0 700 Q200 640 380 700 T640 680 L640 960 L0 960 Z" fill="#12291E"/>'
             '<text x="320" y="250" font-family="Liberation Sans, IPAGothic, sans-serif" font-size="96" font-weight="bold" fill="#F2C14E" '
             'stroke="#5A3A00" stroke-width="8" paint-order="stroke" text-anchor="middle">VELMORA</text>'
             '<text x="320" y="310" font-family="Liberation Sans, IPAGothic, sans-serif" font-size="30" font-weight="bold" fill="#FFFFFF" '
             'text-anchor="middle">Puzzle Pet Battles</text>')
    write(pics, "title_art", doc(640, 960, title))
    adventure = ('<defs><radialGradient id="g" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#A3E59A"/>'
                 '<stop offset="1" stop-color="#2F7D32"/></radialGradient></defs>'
                 '<ellipse cx="200" cy="125" rx="196" ry="121" fill="#1F4C95"/>'
                 '<ellipse cx="200" cy="118" rx="184" ry="108" fill="url(#g)" stroke="#F2C14E" stroke-width="6"/>'
                 '<path d="M80 120 Q140 60 200 90 T330 80" stroke="#FFF6DC" stroke-width="6" fill="none" stroke-dasharray="14 10"/>'
                 '<path d="M300 40 L312 70 L288 70 Z" fill="#E03131"/><rect x="298" y="40" width="4" height="40" fill="#5A3A00"/>'
                 '<circle cx="120" cy="80" r="16" fill="#2F7D32"/><circle cx="150" cy="60" r="12" fill="#2F7D32"/>')
    write(pics, "adventure_art", doc(400, 250, adventure))


def story_figures():
    # The player's figures in story scenes are pictures; the clips of the same names let code that
    # asks for a clip get the same art.
    symbols["player"] = clip({"name": "figure", "picture": "player", "w": 160, "h": 240})
    symbols["player_half"] = clip({"name": "figure", "picture": "player_half", "w": 200, "h": 200})


def main():
    story_figures()
    hints()
    title_screens()
    new_player()
    account_boxes()
    hub_bar()
    header()
    extra_pictures()
    os.makedirs(OUT, exist_ok=True)
    groups = {
        "hints.json": ["ClickTip_DB_view", "ShakeTip_DB_view", "Image_Loading", "Image_Error", "loading_Icon"],
        "title.json": ["Game_Start_POP_view", "Game_Start_POP_JP_view", "LoginOption_CP_view", "Pet_Selecting_POP_view",
                       "Name_Input_POP_view", "Gender_Select_POP_view", "LoginBox_CP_view", "RegisterBox_CP_view"],
        "hub.json": ["Common_POP_view", "writer", "PlayerInfo_POP_view"],
        "story.json": ["player", "player_half"],
    }
    listed = {n for names in groups.values() for n in names}
    assert listed == set(symbols), set(symbols) ^ listed
    for fname, names in groups.items():
        with open(os.path.join(OUT, fname), "w", encoding="utf-8") as f:
            json.dump({"symbols": {n: symbols[n] for n in names}}, f, ensure_ascii=False, indent=1)
            f.write("\n")
    with open(os.path.join(OUT, "parts.json"), "w", encoding="utf-8") as f:
        json.dump({"comment": "Shared button and panel art used by the layouts.", "symbols": dict(sorted(parts.items()))},
                  f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
