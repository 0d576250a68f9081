"""How the art scripts write their files: SVG documents, JSON and plain text.

One writer for all of them keeps the output byte-stable (the SVG header, the JSON indent, the
closing newline), so running a generator again leaves `git status` clean. Folders are made as
needed; relative paths are taken from the working folder (most scripts run from the repository
root).
"""
import json
import os


def svg(w, h, body, comment=None):
    """An SVG document of w x h px. `body` is a list of lines (each indented two spaces) or text
    that goes in as it is; `comment` becomes an XML comment under the opening tag."""
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if comment is not None:
        head += f"  <!-- {comment} -->\n"
    if not isinstance(body, str):
        body = "".join("  " + line + "\n" for line in body)
    return head + body + "</svg>\n"


def write_text(path, text):
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_texts(folder, files):
    """Writes {name: text} under `folder`; a name may hold subfolders ("soldier/head.svg")."""
    for name, text in files.items():
        write_text(os.path.join(folder, name), text)


def write_svg(folder, name, w, h, body, comment):
    write_text(os.path.join(folder, name + ".svg"), svg(w, h, body, comment))


def json_text(data, indent=2, ensure_ascii=True):
    return json.dumps(data, indent=indent, ensure_ascii=ensure_ascii) + "\n"


def write_json(path, data, indent=2, ensure_ascii=True):
    write_text(path, json_text(data, indent, ensure_ascii))


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def map_text(m, width, height):
    """A Tiled map as JSON with each tile layer one row of tiles a line, as Tiled itself writes it,
    so edits made later in the editor diff readably."""
    rows_of = {}
    layers = []
    for layer in m["layers"]:
        if layer["type"] == "tilelayer":
            data = layer["data"]
            rows = [", ".join(str(v) for v in data[r * width:(r + 1) * width]) for r in range(height)]
            rows_of[layer["id"]] = "[\n" + ",\n".join(rows) + "]"
            layer = dict(layer, data="@@DATA%d@@" % layer["id"])
        layers.append(layer)
    text = json.dumps(dict(m, layers=layers), indent=1)
    for lid, rows in rows_of.items():
        text = text.replace('"@@DATA%d@@"' % lid, rows)
    return text + "\n"
