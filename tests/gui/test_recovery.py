#!/usr/bin/env python3
"""Crash recovery of unsaved work, end to end with the real binary: a killed
editor's changes are offered at the next start and Save writes them; a new
map likewise; many kills at random moments each leave a copy that loads; a
normal exit, a Save and a No leave no copy; two editors do not see each
other's copies; an unusable state folder shows "(No Recovery)" and loses
nothing else.

Pictures of the question and of the status line are kept in
IVREL_GUI_PICTURES (default: the system's temporary folder)."""
import os
import random
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.level_view import LevelView, dump
from ivrel_gui.screens import save_window, screen_pixel_reader

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
PICTURES = os.environ.get("IVREL_GUI_PICTURES", tempfile.gettempdir())

QUESTION = "Recover Unsaved Changes"
COPY_SETTLE = 3.0     # after the last edit the copy is surely on disk (it takes at most 2 s)
PAINTED = [(1, 1), (2, 1), (4, 2), (0, 3)]   # cells the pencil paints (column, row)
PENCIL_TILE = (0, 0, False)                  # what it paints: tile 0 of sheet 0, solidity kept
KILL_ROUNDS = 50
PARKED = LevelView.cell(3, 3)                # where the pointer rests for pictures


def read(path):
    with open(path, "rb") as f:
        return f.read()


def cells(path):
    """{(column, row, layer): (number, sheet, solid)} of a map file, as ivrel-tool reads it."""
    level = dump(path, "-tiles", SAMPLES)
    return {(c, r, layer): (number, sheet, bool(solid))
            for r, row in enumerate(level["cells"]) for c, cell in enumerate(row)
            for layer, (number, sheet, solid, _x, _y) in enumerate(cell)}


def click_all(view, points, settle=0.3):
    """Left clicks at points of the drawing area, all in one xdotool run (fast)."""
    argv = ["xdotool"]
    for point in points:
        x, y = view.screen(point)
        argv += ["mousemove", str(x), str(y), "click", "1"]
    view.xvfb.run(*argv)
    time.sleep(settle)


def painted(level, cells_painted, tile=PENCIL_TILE):
    """`level` with the pencil's tile on layer 0 of each painted cell (solidity kept)."""
    out = dict(level)
    for c, r in cells_painted:
        number, sheet, _ = tile
        out[(c, r, 0)] = (number, sheet, level[(c, r, 0)][2])
    return out


def sidecars(box):
    """Paths of the sidecars of the copies there are now (not those kept aside)."""
    folder = box.recovery_dir
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".recovery"))


def copy_named_by(sidecar):
    """The copy a sidecar names, as a full path."""
    for line in read(sidecar).decode().split("\n"):
        if line.startswith("copy="):
            return os.path.join(os.path.dirname(sidecar), line[len("copy="):])
    raise AssertionError("no copy in " + sidecar)


class Recovery(gui.GuiTestCase):

    def _start(self, box, args=(), env=None):
        run = self.ivrel(box, list(args), extra_env=env)
        window = run.wait_window()
        return run, window

    def _kill(self, run):
        run.proc.kill()
        run.proc.wait()

    def _wait_copies(self, box, count):
        return gui.wait_until(lambda: len(sidecars(box)) == count and sidecars(box), 30,
                              "%d recovery copies" % count)

    def _recover(self, run, yes=True, picture=None):
        """Answers the start-up question of `run`."""
        dialog = gui.wait_dialog(run, QUESTION)
        if picture:
            save_window(self.xvfb, dialog, os.path.join(PICTURES, picture))
        gui.answer(self.xvfb, dialog, yes)
        gui.wait_until(lambda: not run.visible_windows("^%s$" % QUESTION), 30, "the question to go")

    def _no_question(self, run, wait=2.0):
        time.sleep(wait)
        self.assertEqual(run.visible_windows("^%s$" % QUESTION), [], "an unexpected question")

    def _save(self, run, window):
        gui.press(self.xvfb, window, "ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))

    def _close_discarding(self, run):
        """Closes a window whose level has unsaved changes: Yes to "Really exit?"."""
        run.request_close()
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=True)
        self.assertEqual(run.wait_exit(), 0, run.describe())

    def _sample_map(self, box):
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        return level

    def test_killed_editor_is_recovered_and_save_writes_the_painted_level(self):
        box = self.sandbox()
        level = self._sample_map(box)
        original = read(level)
        args = ["-tiles", SAMPLES, "-load", level]
        run, window = self._start(box, args)
        view = LevelView(self.xvfb, window)
        click_all(view, [view.cell(*c) for c in PAINTED])
        time.sleep(COPY_SETTLE)
        self._kill(run)
        self.assertEqual(read(level), original, "the map itself is never written")
        self.assertEqual(len(sidecars(box)), 1)

        run, window = self._start(box, args)
        self._recover(run, picture="ivrel-recovery-question.png")
        gui.wait_for_value(lambda: gui.window_name(self.xvfb, window), "Ivrel - level.zqm", 30,
                           "the title")
        self.assertEqual(read(level), original, "recovering writes nothing to the map")
        self._save(run, window)
        self.assertEqual(cells(level), painted(cells(os.path.join(SAMPLES, "sample.zqm")), PAINTED))
        self.assertEqual(sidecars(box), [], "a successful Save removes the copy")
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(os.listdir(box.recovery_dir), [])

    def test_a_new_map_never_saved_is_recovered_and_save_asks_for_a_name(self):
        box = self.sandbox()
        args = ["-tiles", SAMPLES]
        run, window = self._start(box, args)
        view = LevelView(self.xvfb, window)
        click_all(view, [view.cell(*c) for c in PAINTED])
        time.sleep(COPY_SETTLE)
        self._kill(run)

        run, window = self._start(box, args)
        self._recover(run)
        gui.press(self.xvfb, window, "ctrl+s")
        target = os.path.join(box.work, "rescued.zqm")
        gui.type_path_in_chooser(self.xvfb, gui.wait_dialog(run, "Save Area"), target)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        blank = {(c, r, layer): (-1, -1, False) for c in range(20) for r in range(20)
                 for layer in range(4)}
        self.assertEqual(cells(target), painted(blank, PAINTED))
        self.assertEqual(sidecars(box), [])
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_exit_save_and_no_leave_no_copy(self):
        for ending in ("exit", "save", "no"):
            with self.subTest(ending):
                box = self.sandbox()
                level = self._sample_map(box)
                args = ["-tiles", SAMPLES, "-load", level]
                run, window = self._start(box, args)
                view = LevelView(self.xvfb, window)
                click_all(view, [view.cell(2, 2)])
                self._wait_copies(box, 1)
                if ending == "exit":
                    self._close_discarding(run)
                elif ending == "save":
                    self._save(run, window)
                    self.assertEqual(sidecars(box), [])
                    self.assertEqual(run.close_and_wait(), 0, run.describe())
                else:
                    self._kill(run)
                    run, window = self._start(box, args)
                    self._recover(run, yes=False)
                    self.assertEqual(sidecars(box), [])
                    self.assertEqual(run.close_and_wait(), 0, run.describe())
                    self.assertEqual(cells(level), cells(os.path.join(SAMPLES, "sample.zqm")))
                self.assertEqual(os.listdir(box.recovery_dir), [], "nothing left behind")

    def test_two_editors_at_once_keep_their_own_copies(self):
        box = self.sandbox()
        first_map, second_map = self._sample_map(box), os.path.join(box.work, "second.zqm")
        shutil.copyfile(first_map, second_map)
        first, first_window = self._start(box, ["-tiles", SAMPLES, "-load", first_map])
        view = LevelView(self.xvfb, first_window)
        click_all(view, [view.cell(1, 1)])
        self._wait_copies(box, 1)

        # The second starts while the first runs: no question about the first's copy.
        second, second_window = self._start(box, ["-tiles", SAMPLES, "-load", second_map])
        self._no_question(second)
        view = LevelView(self.xvfb, second_window)
        click_all(view, [view.cell(2, 2)])
        both = self._wait_copies(box, 2)

        # The first is killed: a third editor offers its copy, and only that one.
        self._kill(first)
        third, _ = self._start(box, ["-tiles", SAMPLES])
        self._recover(third, yes=False)
        self._no_question(third, wait=1.0)
        self.assertEqual(len(sidecars(box)), 1)
        self.assertIn(sidecars(box)[0], both)
        self.assertIn(b"original=" + second_map.encode(), read(sidecars(box)[0]))

        self._close_discarding(second)
        self.assertEqual(sidecars(box), [])
        self.assertEqual(third.close_and_wait(), 0, third.describe())
        self.assertEqual(os.listdir(box.recovery_dir), [])

    def _status_strip(self, window):
        """The pixels of the window's status line (its last rows), pointer parked."""
        x, y, w, h = gui.window_geometry(self.xvfb, window)
        time.sleep(0.5)
        pixel = screen_pixel_reader(self.xvfb)
        return [pixel(x + dx, y + dy) for dy in range(h - 22, h - 2) for dx in range(w // 2)]

    def test_an_unusable_state_folder_shows_no_recovery_and_loses_nothing_else(self):
        box = self.sandbox()
        level = self._sample_map(box)
        args = ["-tiles", SAMPLES, "-load", level]
        run, window = self._start(box, args)
        view = LevelView(self.xvfb, window)
        view.move(PARKED)
        usual = self._status_strip(window)
        self.assertEqual(run.close_and_wait(), 0, run.describe())

        # XDG_STATE_HOME names a file: no folder can be made below it.
        blocker = os.path.join(box.root, "state-file")
        with open(blocker, "w") as f:
            f.write("not a folder")
        run, window = self._start(box, args, env={"XDG_STATE_HOME": blocker})
        view.move(PARKED)
        failing = self._status_strip(window)
        gui.save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-no-recovery.png"))
        self.assertNotEqual(failing, usual, "the status line shows the prefix")
        self.assertEqual(run.stderr().count("cannot be kept for recovery"), 1, run.describe())

        # Editing and saving work as ever.
        click_all(view, [view.cell(*c) for c in PAINTED])
        time.sleep(COPY_SETTLE)
        self._save(run, window)
        self.assertEqual(cells(level), painted(cells(os.path.join(SAMPLES, "sample.zqm")), PAINTED))

        # Once the folder can be made, the next change is kept and the prefix goes.
        os.remove(blocker)
        click_all(view, [view.cell(6, 1)])
        gui.wait_until(lambda: os.path.isdir(os.path.join(blocker, "Brackwyn", "Ivrel", "recovery")),
                       30, "the recovery folder")
        time.sleep(COPY_SETTLE)
        view.move(PARKED)
        self.assertEqual(self._status_strip(window), usual)
        self.assertEqual(run.stderr().count("cannot be kept for recovery"), 1, "reported once")
        self._close_discarding(run)

    def test_kills_at_random_moments_during_fast_editing_always_leave_a_copy(self):
        """KILL_ROUNDS kills: each restart offers a copy that loads without an
        error; every tenth kill comes COPY_SETTLE after the last edit and the
        copy then holds exactly the level as edited."""
        box = self.sandbox()
        level = self._sample_map(box)
        args = ["-tiles", SAMPLES, "-load", level]
        rng = random.Random(18)
        model = cells(level)     # the level as the editor holds it at the round's start
        tiles = [(t, 0) for t in range(4)]   # palette tiles (column, row) of sheet 0
        run, window = self._start(box, args)
        view = LevelView(self.xvfb, window)
        started = time.monotonic()
        for round_ in range(KILL_ROUNDS):
            # A burst of pencil clicks with a few tile changes between them.
            clicks, tile = [], 0
            for _ in range(rng.randint(4, 12)):
                if rng.random() < 0.3:
                    tile = rng.randrange(len(tiles))
                    clicks.append(view.tile(*tiles[tile]))
                cell = (rng.randrange(8), rng.randrange(4))
                clicks.append(view.cell(*cell))
                model = painted(model, [cell], (tiles[tile][0], 0, False))
            settled = round_ % 10 == 9
            click_all(view, clicks, settle=0)
            if round_ == 0:
                self._wait_copies(box, 1)   # the first kill needs a first copy
            time.sleep(COPY_SETTLE if settled else rng.uniform(0.0, 1.5))
            self._kill(run)

            [sidecar] = self._wait_copies(box, 1)
            copy = copy_named_by(sidecar)
            kept = cells(copy)
            if settled:
                self.assertEqual(kept, model, "round %d: the copy after a quiet moment" % round_)
            model = kept     # what the next editor starts from
            self.assertEqual(read(level), read(os.path.join(SAMPLES, "sample.zqm")))

            run, window = self._start(box, args)
            self._recover(run)
            gui.wait_for_value(lambda: gui.window_name(self.xvfb, window), "Ivrel - level.zqm",
                               30, "the recovered level's title")
            self.assertEqual(run.visible_windows("^Load Error$"), [], "round %d" % round_)
        print("%d kills in %.0f s" % (KILL_ROUNDS, time.monotonic() - started), file=sys.stderr)

        self._save(run, window)
        self.assertEqual(cells(level), model)
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(os.listdir(box.recovery_dir), [])


if __name__ == "__main__":
    gui.main()
