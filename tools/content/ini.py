"""A reader of settings.ini as the game reads it: sections, "section:key" values, ";" comments in
column 0 only, last value wins."""


def read_ini(path):
    sections = {"": {}}
    current = ""
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("\ufeff", "")
    for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        if not line:
            continue
        if line[0] == "[":
            end = line.find("]")
            if end >= 0:
                current = line[1:end].strip()
                sections.setdefault(current, {})
            continue
        if line[0] == ";" or "=" not in line:
            continue
        key, value = line.split("=", 1)
        sections.setdefault(current, {})[key.strip()] = value.strip()
    return sections


def lookup(ini, section, key):
    """section:key, falling back to the top-level key as the game does."""
    if key in ini.get(section, {}):
        return ini[section][key]
    return ini[""].get(key)
