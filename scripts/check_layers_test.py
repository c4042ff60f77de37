#!/usr/bin/env python3
"""The layer check catches an include that points up, a non-standard header in the game, front
ends that include each other and a handler named as text in the game; it passes the repository
as it stands."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent


class LayerCheck(unittest.TestCase):
    def faults_of(self, files: dict[str, str]) -> list[str]:
        with tempfile.TemporaryDirectory() as tree:
            for path, text in files.items():
                target = pathlib.Path(tree, path)
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_text(text, encoding="utf-8")
            here = os.getcwd()
            os.chdir(tree)
            try:
                return check_layers.check(list(files))
            finally:
                os.chdir(here)

    def test_cases(self):
        cases = [
            ("engine/scene.cpp", '#include "core/game_director.h"\n', "engine (engine/) includes"),
            ("core/launch.cpp", '#include "io/file_store.h"\n', "game (core/) includes"),
            ("io/file_store.cpp", '#include "frontends/command_line.h"\n', "io (io/) includes"),
            ("frontends/web/a.cpp", '#include "apps/cli/x.h"\n', "frontends (frontends/) includes"),
            ("rooms/a.cpp", "#include <SDL.h>\n", "standard library only"),
            ("engine/a.cpp", "#include <nlohmann/json.hpp>\n", "standard library only"),
            ("frontends/web/a.cpp", '#include "frontends/desktop/x.h"\n', "sibling front end"),
            ("story/a.cpp", '#include "tools/x.h"\n', "outside the layered folders"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                faults = self.faults_of({path: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_a_handler_named_as_text_in_the_game(self):
        lists = {"rooms/a.def": "KN_HANDLER(souAC1)\nKN_VIEW_STEP(KKKr, g.x)\nKN_BIND(wb1, f, 1)\n"}
        cases = [
            ("rooms/a.cpp", '  invoke("souAC1", 1.5);\n', ["souAC1"]),
            (
                "story/b.cpp",
                'constexpr TimedStep k[] = {{0.8, "KKKr"}, {1, "wb1"}};\n',
                ["KKKr", "wb1"],
            ),
            ("rooms/a.cpp", "  invoke(&G::souAC1, 1.5);\n", []),
            ("rooms/a.cpp", '  SERIHU2x("souAC1 is a step");\n', []),
            ("frontends/a.cpp", '  session.call("souAC1");\n', []),
        ]
        for path, text, named in cases:
            with self.subTest(text=text):
                faults = self.faults_of({**lists, path: text})
                self.assertEqual(len(faults), len(named), faults)
                for fault, name in zip(faults, named):
                    self.assertIn(f'"{name}" names a handler as text', fault)

    def test_downward_and_standard_includes_pass(self):
        self.assertEqual(
            self.faults_of(
                {
                    "apps/a.cpp": '#include "frontends/desktop/x.h"\n#include <SDL.h>\n',
                    "frontends/desktop/x.cpp": (
                        '#include "frontends/command_line.h"\n#include "io/a.h"\n'
                    ),
                    "io/a.cpp": '#include "core/session.h"\n#include <nlohmann/json.hpp>\n',
                    "story/a.cpp": '#include "core/game_director.h"\n#include <string_view>\n',
                    "engine/a.cpp": '#include "engine/scene.h"\n#include <cstdint>\n',
                }
            ),
            [],
        )

    def test_repository_passes(self):
        result = subprocess.run(
            [sys.executable, str(ROOT / "scripts/check_layers.py")],
            cwd=ROOT,
            capture_output=True,
            text=True,
        )
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
