"""The editor extension's .vsix, made by vsce from the built run time as
`tools/dev package` makes it, holds what its manifest names: the extension
code, the language configuration, the snippets and the grammar generated from
this run time's vocabulary, and it carries the run time's version.

    python3 package_test.py QOZLET [NODE]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_home import private_environment  # noqa: E402

EXTENSION = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                          "editors", "vscode"))


def main():
    qozlet = os.path.abspath(sys.argv[1])
    node = sys.argv[2] if len(sys.argv) > 2 else "node"
    if not os.path.exists(os.path.join(EXTENSION, "node_modules", "@vscode", "vsce", "package.json")):
        print("FAIL: the npm packages of editors/vscode are missing: run tools/install-deps")
        return 1
    if shutil.which(node) is None:
        print("FAIL: Node.js is missing: run tools/install-deps")
        return 1
    failures = []
    with tempfile.TemporaryDirectory() as home:
        env, folder = private_environment(home)
        env["TMPDIR"] = home
        out = os.path.join(folder, "package")
        made = subprocess.run([node, os.path.join(EXTENSION, "scripts", "make-vsix.js"),
                               "--qozlet", qozlet, "--out", out],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        if made.returncode != 0:
            print("FAIL: make-vsix.js ended with %d:\n%s" % (made.returncode, made.stderr.decode()))
            return 1
        vsix = made.stdout.decode().strip()
        version = subprocess.run([qozlet, "--version"], env=env, stdout=subprocess.PIPE,
                                 check=True).stdout.decode().split()[-1]
        if vsix != os.path.join(out, "qozlet-%s.vsix" % version):
            failures.append("the package is %s, not qozlet-%s.vsix in %s" % (vsix, version, out))
        fresh = subprocess.run([node, os.path.join(EXTENSION, "scripts", "make-grammar.js"),
                                "--qozlet", qozlet], env=env, stdout=subprocess.PIPE,
                               check=True).stdout
        leftovers = [name for name in os.listdir(home) if name.startswith("qozlet-vsix-")]
        if leftovers:
            failures.append("the work folder was left behind: %s" % leftovers)

        with zipfile.ZipFile(vsix) as archive:
            names = set(archive.namelist())
            manifest = json.loads(archive.read("extension/package.json"))
            contributes = manifest["contributes"]
            if manifest["version"] != version:
                failures.append("the extension's version is %s, the run time's %s"
                                % (manifest["version"], version))
            named = [manifest["main"], manifest["icon"]]
            named += [language["configuration"] for language in contributes["languages"]]
            named += [grammar["path"] for grammar in contributes["grammars"]]
            named += [snippets["path"] for snippets in contributes["snippets"]]
            for path in named:
                inside = "extension/" + os.path.normpath(path)
                if inside not in names:
                    failures.append("the manifest names %s, which the package lacks" % path)
            for path in ["extension/README.md", "extension.vsixmanifest"]:
                if path not in names:
                    failures.append("the package lacks %s" % path)
            for path in names:
                if "node_modules" in path or path.startswith("extension/scripts/"):
                    failures.append("the package holds %s, which the editor does not need" % path)
            grammar = "extension/" + os.path.normpath(contributes["grammars"][0]["path"])
            if grammar in names and archive.read(grammar) != fresh:
                failures.append("the packaged grammar is not the one made from this run time")
            for path in ["extension.js", "language-configuration.json", "snippets/qozlet.json"]:
                with open(os.path.join(EXTENSION, path), "rb") as f:
                    if "extension/" + path in names and archive.read("extension/" + path) != f.read():
                        failures.append("the packaged %s differs from the source" % path)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
