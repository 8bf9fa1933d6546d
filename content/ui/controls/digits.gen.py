"""Gold digits, drawn as strokes so that they need no font."""

STROKES = {
    "0": "M32 12C8 12 8 84 32 84S56 12 32 12Z",
    "1": "M18 26L36 12V84",
    "2": "M14 28C16 6 52 6 50 32C49 48 22 62 14 84H52",
    "3": "M14 20C28 2 58 14 47 34Q42 45 29 45C62 45 56 98 13 78",
    "4": "M42 84V12L10 64H55",
    "5": "M49 12H19L16 44C62 26 64 100 14 79",
    "6": "M46 14C8 4 4 84 32 84C60 84 56 28 14 52",
    "7": "M12 12H52L26 84",
    "8": "M32 45C6 36 14 12 32 12S58 36 32 45C2 54 10 84 32 84S62 54 32 45Z",
    "9": "M18 82C56 92 60 12 32 12C4 12 8 68 50 44",
    "Comma": "M16 74L11 88",
}


def picture(path, width):
    stroke = f'd="{path}" fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="96">'
            '<linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="96">'
            '<stop stop-color="#FFE9A8"/><stop offset="1" stop-color="#E9A62C"/></linearGradient>'
            f'<path {stroke} stroke="#4A2A00" stroke-width="17"/><path {stroke} stroke="url(#gold)" stroke-width="12"/></svg>')


def generate(job):
    sprites = {name: {"svg": picture(path, 28 if name == "Comma" else 64)} for name, path in STROKES.items()}
    job.add("digits.atlas.yaml", {"sprites": sprites})
