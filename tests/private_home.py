"""The environment of a test's runs of qozlet: every per-user folder inside a
temporary home, no display, and a working folder `work` made in it."""
import os


def private_environment(home):
    """Returns the environment and the working folder."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    for name in ("CONFIG", "DATA", "CACHE", "STATE"):
        env["XDG_%s_HOME" % name] = os.path.join(home, name.lower())
    env["XDG_RUNTIME_DIR"] = os.path.join(home, "runtime")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    env["HOME"] = home
    folder = os.path.join(home, "work")
    os.makedirs(folder)
    return env, folder
