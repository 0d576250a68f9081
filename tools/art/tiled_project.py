#!/usr/bin/env python3
"""Writes the Tiled project (content/flintquake.tiled-project) from the object templates in
content/templates/: one object class per template, whose members are the template's own component
settings ("EnemyGrounded.moveSpeed" = 1.5 ...), so a designer who gives a map object the class
"Soldier" sees what can be tuned and its value. A member left alone keeps the template's value;
one changed in Tiled is saved as the Component.field property the level loader reads.

Run it again whenever a template changes (CI checks that the project is current)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "content", "templates")
OUT = os.path.join(ROOT, "content", "flintquake.tiled-project")

# Map objects by what they are, so the editor's view tells them apart at a glance.
COLOURS = {
    "Enemy": "#ffd04a4a",
    "Player": "#ff4a9cd0",
    "Checkpoint": "#ff4ad07a",
}
DEFAULT_COLOUR = "#ffa0a0a4"


def member(name, value):
    """A Tiled class member for one setting, or None for values Tiled has no scalar type for."""
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    return None


def load_template(name):
    with open(os.path.join(TEMPLATES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def settings_of(template):
    """The template's own components, then those of the templates it holds as children (a
    LevelKit's managers): a property on the placed object reaches the first of them that has the
    component it names."""
    yield from template.get("components", [])
    for child in template.get("children", []):
        if "template" in child and os.path.exists(os.path.join(TEMPLATES, child["template"] + ".json")):
            yield from settings_of(load_template(child["template"]))


def template_class(template, next_id):
    members = []
    seen = set()
    for component in settings_of(template):
        ctype = component.get("type")
        if not ctype:
            continue
        for field, value in component.items():
            if field == "type":
                continue
            name = ctype + "." + field
            m = member(name, value)
            # The loader addresses a component by type, so a second component of a type shares
            # the first one's names: list each name once (the first one's value).
            if m is None or name in seen:
                continue
            seen.add(name)
            members.append(m)
    members.sort(key=lambda m: m["name"])
    return {
        "id": next_id,
        "name": template["name"],
        "type": "class",
        "useAs": ["object"],
        "color": COLOURS.get(template.get("tag", ""), DEFAULT_COLOUR),
        "drawFill": True,
        "members": members,
    }


def main():
    classes = []
    for name in sorted(os.listdir(TEMPLATES)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(TEMPLATES, name), encoding="utf-8") as f:
            template = json.load(f)
        template.setdefault("name", name[:-5])
        classes.append(template_class(template, len(classes) + 1))
    project = {
        "automappingRulesFile": "",
        "commands": [],
        "compatibilityVersion": 1100,
        "extensionsPath": "extensions",
        "folders": ["levels", "tilesets"],
        "objectTypesFile": "",
        "propertyTypes": classes,
    }
    files.write_json(OUT, project)
    print("flintquake.tiled-project written: %d object classes" % len(classes))


if __name__ == "__main__":
    main()
