"""Cuts the CJK font down to the characters the game can show: every character of its text files (the
tables, layouts and the code's own strings) and printable ASCII. Usage: web_font.py FONT OUT ROOT"""

import pathlib
import subprocess
import sys
import tempfile

TEXT_DIRS = ("Resources", "Classes", "layers", "effects", "platform")
TEXT_SUFFIXES = {".csv", ".json", ".plist", ".atlas", ".cpp", ".h"}


def used_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in TEXT_DIRS:
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
    return chars


def main():
    font, out, root = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    chars = used_characters(root)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write("".join(sorted(chars)))
        text.flush()
        subprocess.run(["pyftsubset", font, "--font-number=0", f"--text-file={text.name}",
                        f"--output-file={out}", "--layout-features=*", "--name-IDs=*", "--notdef-outline"],
                       check=True)
    print(f"web: font cut to {len(chars)} characters")


if __name__ == "__main__":
    main()
