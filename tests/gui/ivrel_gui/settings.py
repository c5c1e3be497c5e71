"""Settings files: writing the ones a test starts from, checking the ones
the program writes at exit."""

CONFIG_KEYS = ["window_x", "window_y", "window_w", "window_h",
               "window_maximized", "tile_size", "last_scale", "tile_path"]


def parse_config(data):
    """Splits a settings file written by the program into (key, value)
    pairs, in file order. Fails unless every line ends with a line feed and
    holds a "="."""
    text = data.decode("utf-8", errors="surrogateescape")
    if text and not text.endswith("\n"):
        raise AssertionError("settings file does not end with a line feed: %r" % text[-80:])
    pairs = []
    for line in text.split("\n")[:-1]:
        if "=" not in line:
            raise AssertionError("settings line without '=': %r" % line)
        key, value = line.split("=", 1)
        pairs.append((key, value))
    return pairs


# A settings file of a window at a known place and size, not maximized.
REMEMBERED_WINDOW = {"window_x": 10, "window_y": 20, "window_w": 1000, "window_h": 700,
                     "window_maximized": 0, "tile_size": -1, "last_scale": 3,
                     "tile_path": "."}


def settings_text(recent=(), **values):
    """A settings file as the program writes it: the eight keys in order
    (REMEMBERED_WINDOW, changed by `values`), then recent0=... lines."""
    merged = dict(REMEMBERED_WINDOW, **values)
    lines = ["%s=%s" % (key, merged[key]) for key in CONFIG_KEYS]
    lines += ["recent%d=%s" % (i, path) for i, path in enumerate(recent)]
    return "".join(line + "\n" for line in lines)


def check_config_shape(test, pairs, max_recent=10):
    """Common rules for every settings file the program writes: the eight
    keys in order, integers where numbers belong, then recent0.. recentN-1."""
    test.assertEqual([k for k, _ in pairs[:8]], CONFIG_KEYS, pairs)
    for key, value in pairs[:7]:
        test.assertRegex(value, r"^-?\d+$", "%s is not an integer" % key)
    test.assertIn(pairs[4][1], ("0", "1"), "window_maximized is a flag")
    recent_keys = [k for k, _ in pairs[8:]]
    test.assertLessEqual(len(recent_keys), max_recent, recent_keys)
    test.assertEqual(recent_keys, ["recent%d" % i for i in range(len(recent_keys))])
