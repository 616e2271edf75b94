"""Real pointer steps for drags in the window (WebDriver actions)."""


def act(s, *steps):
    """One run of real pointer steps (the button stays held between runs until a step lets it go)."""
    s._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": list(steps)}]})


def to(x, y, ms=40):
    return {"type": "pointerMove", "duration": ms, "origin": "viewport", "x": int(x), "y": int(y)}


DOWN = {"type": "pointerDown", "button": 0}
UP = {"type": "pointerUp", "button": 0}


def middle(el):
    r = el.rect()
    return r["x"] + r["width"] / 2, r["y"] + r["height"] / 2
