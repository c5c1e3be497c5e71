#!/usr/bin/env python3
"""The Debian package as a desktop installs it: built with CPack, unpacked
into a temporary root, and checked there with the desktop's own tools.

    test_package.py --build BUILD --cpack CPACK --wm-close WM_CLOSE [unittest args]

The package is built and unpacked once for the whole file (setUpClass); each
test checks one part of it from the unpacked tree. Lintian runs when it is
installed (scripts/install-deps installs it) and is skipped, saying so,
otherwise.
"""
import argparse
import glob
import gzip
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))
import ivrel_gui as gui  # noqa: E402

MIME_TYPE = "application/x-ivrel-map"
APP_ID = "org.brackwyn.Ivrel"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
HINT_PREFIX = "No tile sheets in "


class Options:
    build = None     # the build folder (CPackConfig.cmake, bin/)
    cpack = None     # the cpack program of the CMake that configured it
    version = None   # the project version, read from CPackConfig.cmake


def run(argv, check=True, **kwargs):
    done = subprocess.run(argv, capture_output=True, text=True, timeout=600, **kwargs)
    if check and done.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (" ".join(argv), done.returncode,
                                                        done.stdout, done.stderr))
    return done


def expected_files(version):
    """Every file the package installs, relative to the root."""
    files = {
        "usr/bin/ivrel", "usr/bin/ivrel-tool",
        "usr/share/applications/%s.desktop" % APP_ID,
        "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
        "usr/share/mime/packages/%s.xml" % APP_ID,
        "usr/share/thumbnailers/ivrel.thumbnailer",
        "usr/share/man/man1/ivrel.1.gz", "usr/share/man/man1/ivrel-tool.1.gz",
        "usr/share/ivrel/samples/tiles0.png", "usr/share/ivrel/samples/tiles1.png",
        "usr/share/ivrel/samples/sample.zqm",
        "usr/share/doc/ivrel/copyright", "usr/share/doc/ivrel/changelog.gz",
    }
    for n in ICON_SIZES:
        files.add("usr/share/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID))
        files.add("usr/share/icons/hicolor/%dx%d/mimetypes/application-x-ivrel-map.png" % (n, n))
    return files


def files_below(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def desktop_entry(path, group):
    """{key: value} of one group of a desktop-style file."""
    entries, current = {}, None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = line.strip("[]")
            elif "=" in line and current == group:
                key, value = line.split("=", 1)
                entries[key] = value
    return entries


class DebianPackage(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="ivrel-package-")
        packages = os.path.join(cls.tmp, "packages")
        run([Options.cpack, "-G", "DEB", "--config", os.path.join(Options.build, "CPackConfig.cmake"),
             "-B", packages], cwd=Options.build)
        debs = glob.glob(os.path.join(packages, "*.deb"))
        if len(debs) != 1:
            raise AssertionError("expected one .deb in %s, found %s" % (packages, debs))
        cls.deb = debs[0]
        cls.root = os.path.join(cls.tmp, "root")
        run(["dpkg-deb", "-x", cls.deb, cls.root])
        cls.bin = os.path.join(cls.root, "usr", "bin")
        cls.share = os.path.join(cls.root, "usr", "share")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_name_file_list_and_fields(self):
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), "ivrel_%s_%s.deb" % (Options.version, arch))
        self.assertEqual(files_below(self.root), expected_files(Options.version))
        self.assertEqual(self.field("Package"), "ivrel")
        self.assertEqual(self.field("Version"), Options.version)
        depends = self.field("Depends")
        # From the binaries (shlibdeps), and the font the editor falls back on.
        for package in ("liballegro5.2", "liballegro-dialog5.2", "libfontconfig1", "libc6",
                        "fonts-dejavu-core"):
            self.assertRegex(depends, r"(^|[ ,|])%s\b" % re.escape(package), depends)
        for program in ("ivrel", "ivrel-tool"):
            mode = os.stat(os.path.join(self.bin, program)).st_mode
            self.assertTrue(mode & 0o111, program + " is not executable")
            sections = run(["readelf", "-S", os.path.join(self.bin, program)]).stdout
            self.assertNotIn(".debug_info", sections, program + " is not stripped")

    def test_desktop_entry_metainfo_and_thumbnailer(self):
        desktop = os.path.join(self.share, "applications", APP_ID + ".desktop")
        done = run(["desktop-file-validate", desktop], check=False)
        self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))
        entry = desktop_entry(desktop, "Desktop Entry")
        self.assertEqual(entry["Exec"], "ivrel %f")
        self.assertIn(MIME_TYPE, entry["MimeType"].split(";"))
        for n in ICON_SIZES:
            self.assertEqual(png_size(os.path.join(self.share, "icons", "hicolor", "%dx%d" % (n, n),
                                                   "apps", entry["Icon"] + ".png")), (n, n))

        metainfo = os.path.join(self.share, "metainfo", APP_ID + ".metainfo.xml")
        done = run(["appstreamcli", "validate", "--no-net", metainfo], check=False)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(metainfo) as f:
            text = f.read()
        self.assertIn('<release version="%s"' % Options.version, text)
        self.assertIn("<screenshot", text)

        thumbnailer = desktop_entry(os.path.join(self.share, "thumbnailers", "ivrel.thumbnailer"),
                                    "Thumbnailer Entry")
        self.assertEqual(thumbnailer["Exec"], "ivrel-tool thumbnail %i %o %s")
        self.assertIn(MIME_TYPE, thumbnailer["MimeType"].split(";"))

    def test_manual_pages_are_clean_and_complete(self):
        pages = {}
        for name in ("ivrel", "ivrel-tool"):
            path = os.path.join(self.share, "man", "man1", name + ".1.gz")
            with gzip.open(path, "rt") as f:
                pages[name] = f.read()
            done = run(["groff", "-man", "-ww", "-z"], check=False, input=pages[name])
            self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""), name)
        # Every command of the usage text and every option of both programs.
        usage = run([os.path.join(self.bin, "ivrel-tool"), "--help"]).stdout
        commands = re.findall(r"^  ivrel-tool (\w+) ", usage, re.M)
        options = re.findall(r"^  (-[\w-]+)", usage, re.M)
        self.assertIn("thumbnail", commands)
        for word in commands + options:
            escaped = re.escape(word.replace("-", "\\-"))
            self.assertRegex(pages["ivrel-tool"], r"(?m)^\.BI? %s(\s|$)" % escaped, word)
        for option in ("-tiles", "-tile_size", "-load", "-vorn", "-zell", "-quen",
                       "-use-filename-based-level-types"):
            self.assertIn(option.replace("-", "\\-"), pages["ivrel"], option)

    def test_map_files_are_recognised_after_update_mime_database(self):
        data_home = os.path.join(self.tmp, "xdg-data")
        os.makedirs(os.path.join(data_home, "mime", "packages"))
        shutil.copy(os.path.join(self.share, "mime", "packages", APP_ID + ".xml"),
                    os.path.join(data_home, "mime", "packages"))
        env = dict(os.environ, XDG_DATA_HOME=data_home, XDG_DATA_DIRS="/usr/share")
        run(["update-mime-database", os.path.join(data_home, "mime")], env=env)

        files = os.path.join(self.tmp, "files")
        os.makedirs(files)
        sample = os.path.join(self.share, "ivrel", "samples", "sample.zqm")
        shutil.copy(sample, os.path.join(files, "level.zqm"))
        shutil.copy(sample, os.path.join(files, "no-extension"))            # "ZQ3!" signature
        with open(os.path.join(files, "old-layout"), "wb") as f:              # "ZQ2!": no groups
            f.write(b"ZQ2!" + bytes([1, 0, 1, 0, 1, 0, 0]))
        with open(os.path.join(files, "other.map"), "wb") as f:               # type 2: no signature
            f.write(bytes([1, 0, 1, 0, 1, 255, 0]))

        def content_type(name):
            out = run(["gio", "info", "-a", "standard::content-type", os.path.join(files, name)],
                      env=env).stdout
            return re.search(r"standard::content-type: (\S+)", out).group(1)
        for name in ("level.zqm", "no-extension", "old-layout"):
            self.assertEqual(content_type(name), MIME_TYPE, name)
        self.assertNotEqual(content_type("other.map"), MIME_TYPE)

    def test_tool_runs_from_the_unpacked_tree(self):
        tool = os.path.join(self.bin, "ivrel-tool")
        self.assertEqual(run([tool, "--version"]).stdout, "ivrel-tool %s\n" % Options.version)
        out = os.path.join(self.tmp, "thumbnail.png")
        sample = os.path.join(self.share, "ivrel", "samples", "sample.zqm")
        # As a file manager runs it: the sheets lie beside the sample.
        config = os.path.join(self.tmp, "tool-config")
        run([tool, "thumbnail", sample, out, "128"], env=dict(os.environ, XDG_CONFIG_HOME=config))
        self.assertEqual(max(png_size(out)), 128)
        self.assertFalse(os.path.exists(config), "the thumbnailer made a settings folder")

    def test_install_rules_work_for_any_prefix_and_a_staged_install(self):
        prefix = os.path.join(self.tmp, "prefix")
        run(["cmake", "--install", Options.build, "--prefix", prefix])
        stage = os.path.join(self.tmp, "stage")
        run(["cmake", "--install", Options.build, "--prefix", "/opt/ivrel"],
            env=dict(os.environ, DESTDIR=stage))
        packaged = {path[len("usr/"):] for path in expected_files(Options.version)}
        self.assertEqual(files_below(prefix), packaged)
        self.assertEqual(files_below(os.path.join(stage, "opt", "ivrel")), packaged)

    def test_lintian_finds_no_error(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed (scripts/install-deps installs it)")
        done = run(["lintian", "--tag-display-limit", "0", "--allow-root", self.deb], check=False)
        report = done.stdout + done.stderr
        sys.stderr.write("lintian:\n%s\n" % (report.strip() or "(nothing)"))
        errors = [line for line in report.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], report)

    def test_editor_started_like_the_menu_entry_on_a_new_account(self):
        entry = desktop_entry(os.path.join(self.share, "applications", APP_ID + ".desktop"),
                              "Desktop Entry")
        with gui.Xvfb() as xvfb:
            box = gui.Sandbox(font=False, tiles=False)
            self.addCleanup(box.__exit__, None, None, None)
            box.work = box.home  # started from the menu: the working folder is the home folder
            level = os.path.join(box.home, "first.zqm")
            shutil.copy(os.path.join(self.share, "ivrel", "samples", "sample.zqm"), level)
            argv = [level if word == "%f" else word for word in shlex.split(entry["Exec"])]
            env = {"XDG_CONFIG_HOME": None,
                   "PATH": self.bin + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
            program = gui.IvrelProcess(xvfb, box, argv[1:], binary=argv[0], extra_env=env)
            with program:
                window = program.wait_window()
                gui.wait_for_value(lambda: gui.window_name(xvfb, window), "Ivrel - first.zqm",
                                   gui.WINDOW_TIMEOUT, "the map given on the command line")
                shot = os.path.join(os.environ.get("IVREL_PACKAGE_PICTURES", self.tmp),
                                    "first-run.png")
                gui.save_screen(xvfb, shot)
                self.check_palette_hint(xvfb, window, program)
                status = program.close_and_wait()
            self.assertEqual(status, 0, program.describe())
            self.assertTrue(os.path.isfile(os.path.join(box.home, ".config", "Brackwyn", "Ivrel",
                                                        "config.txt")), program.describe())
            self.assertRegex(program.stderr(), r"using \S+ instead", "no font through fontconfig")

    def check_palette_hint(self, xvfb, window, program):
        """The hint's line is the one the palette draws; it is drawn black at
        the palette's top-left, where an empty palette is otherwise white."""
        x, y, w, h = gui.window_geometry(xvfb, window)
        pixel = gui.screen_pixel_reader(xvfb)
        samples = os.path.realpath(os.path.join(self.share, "ivrel", "samples"))
        # The palette is the right-hand pane, below the sheet list (about 105
        # pixels below the window's top); the hint starts at its top-left.
        ink = [(px, py) for py in range(y + 106, y + 180) for px in range(x + w // 2 + 20, x + w - 60)
               if sum(pixel(px, py)) < 150]
        self.assertGreater(len(ink), 200, "no text in the empty palette")
        self.assertIn("ivrel: palette hint: %s%s: File > Load Tiles" % (HINT_PREFIX,
                                                                         os.path.realpath(program.sandbox.home)),
                      program.stderr())
        self.assertIn("Sample sheets: %s" % samples, program.stderr())


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--build", required=True)
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--wm-close", required=True)
    args, rest = parser.parse_known_args()
    Options.build = os.path.abspath(args.build)
    Options.cpack = args.cpack
    gui.Paths.wm_close = os.path.abspath(args.wm_close)
    with open(os.path.join(Options.build, "CPackConfig.cmake")) as f:
        Options.version = re.search(r'set\(CPACK_PACKAGE_VERSION "([^"]+)"\)', f.read()).group(1)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
