"""The seat HUD, with its nine position badges, their two grounds, and the silver digits of a win."""

# By the index of the position table: the dealer, the blinds, and the seats that follow round the table.
BADGES = ["D", "SB", "BB", "UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO"]
GOLD, NAVY = ("#FFD978", "#E9A62C", "#2A1C05"), ("#39447A", "#242C52", "#F2F4FB")
SILVER = ("#FFFFFF", "#AEB6D6", "#2C3560")
DIGIT = {
    "0": "M32 12C8 12 8 84 32 84S56 12 32 12Z", "1": "M18 26L36 12V84", "2": "M14 28C16 6 52 6 50 32C49 48 22 62 14 84H52",
    "3": "M14 20C28 2 58 14 47 34Q42 45 29 45C62 45 56 98 13 78", "4": "M42 84V12L10 64H55", "5": "M49 12H19L16 44C62 26 64 100 14 79",
    "6": "M46 14C8 4 4 84 32 84C60 84 56 28 14 52", "7": "M12 12H52L26 84",
    "8": "M32 45C6 36 14 12 32 12S58 36 32 45C2 54 10 84 32 84S62 54 32 45Z", "9": "M18 82C56 92 60 12 32 12C4 12 8 68 50 44",
}


def disc(top, bottom, ink, text=None):
    size = 15 if text and len(text) > 3 else 21 if text and len(text) > 2 else 26
    label = (f'<text x="32" y="{32 + size * 0.36:.1f}" text-anchor="middle" font-family="Inter" font-weight="800" font-size="{size}" '
             f'fill="{ink}">{text}</text>') if text else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<circle cx="32" cy="32" r="30" fill="url(#g)" stroke="#0B0E1C" stroke-opacity="0.5" stroke-width="3"/>{label}</svg>')


def ring(color):
    """Drawn over a badge: the blinds' gold edge, or the others' plain one."""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="29" fill="none" stroke="{color}" stroke-width="5"/></svg>'


def pill(top, bottom, edge):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40"><linearGradient id="p" x1="0" y1="0" x2="0" y2="1">'
            f'<stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<rect x="1" y="1" width="62" height="38" rx="19" fill="url(#p)" stroke="{edge}" stroke-width="2"/></svg>')


def digit(path):
    stroke = f'd="{path}" fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="96"><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" '
            f'x2="0" y2="96"><stop stop-color="{SILVER[0]}"/><stop offset="1" stop-color="{SILVER[1]}"/></linearGradient>'
            f'<path {stroke} stroke="{SILVER[2]}" stroke-width="17"/><path {stroke} stroke="url(#s)" stroke-width="12"/></svg>')


def generate(job):
    sprites = {f"Badge-{i}": {"svg": disc(*(GOLD if i in (1, 2) else ("#F2F4FB", "#C9CFE6", "#161B33")), text)} for i, text in enumerate(BADGES)}
    sprites["Back-0"] = {"svg": ring(GOLD[1])}
    sprites["Back-1"] = {"svg": ring(NAVY[0])}
    # The ground of a hand's name: plain, and gold for the best hand.
    sprites["Pill-0"] = {"svg": pill("#0B0E1C", "#161B33", "#39447A"), "border": 18}
    sprites["Pill-1"] = {"svg": pill("#FFD978", "#E9A62C", "#FFF1C2"), "border": 18}
    sprites.update({f"Silver-{d}": {"svg": digit(path)} for d, path in DIGIT.items()})
    job.add("hud.atlas.yaml", {"sprites": sprites})
